/*
 * Loads the program's and Qt's translations once and turns model texts into strings in the user's
 * language. LoadTranslations fills the shared TTranslations, and InstallTranslations later
 * registers its translators with the application; in between, Lookup asks the program's own
 * translator directly. The presence of that translator is what counts as translating, and without
 * it texts are built from their English.
 */
#include "qt/translation.h"

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include "model/text.h"
#include "qt/latin1.h"

namespace {

struct TTranslations {
    // The application only borrows installed translators, so they are owned here, in a static that
    // lasts to the end of the program.
    std::unique_ptr<QTranslator> ours, qts;
    bool installed = false;
};

TTranslations& Loaded() {
    static TTranslations t;
    return t;
}

// A template in the user's language, or a null string where there is none.
QString Lookup(const char* context, const char* source, int n) {
    const TTranslations& t = Loaded();
    if (!t.ours) return {};
    if (t.installed) {
        // The application hands the source back when it finds nothing, while a translator asked
        // directly gives an empty string. Both become null, so callers have one test for a miss.
        QString s = QCoreApplication::translate(context, source, nullptr, n);
        return s == QString::fromUtf8(source) ? QString() : s;
    }
    QString s = t.ours->translate(context, source, nullptr, n);
    return s.isEmpty() ? QString() : s;
}

}  // namespace

void LoadTranslations() {
    TTranslations& t = Loaded();
    if (t.ours) return;
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C || locale.language() == QLocale::English) return;
    // LANGUAGE may put English before the locale's language, as gettext reads it.
    const QStringList languages = locale.uiLanguages();
    if (languages.isEmpty() || languages.front().startsWith(QLatin1String("en"))) return;
    auto ours = std::make_unique<QTranslator>();
    // The locale is tried from the most specific name down, such as tockwise_de_DE before
    // tockwise_de. Without a file of its own the program stays English and Qt's texts are not
    // loaded either.
    if (!ours->load(locale, QStringLiteral("tockwise"), QStringLiteral("_"), QStringLiteral(":/i18n"))) return;
    t.ours = std::move(ours);
    auto qts = std::make_unique<QTranslator>();
    if (qts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        t.qts = std::move(qts);
}

void InstallTranslations() {
    TTranslations& t = Loaded();
    if (t.installed || !t.ours || !QCoreApplication::instance()) return;
    if (t.qts) QCoreApplication::installTranslator(t.qts.get());
    // Qt searches the translator installed last first, so the program's own texts win over Qt's.
    QCoreApplication::installTranslator(t.ours.get());
    t.installed = true;
}

bool Translating() { return Loaded().ours != nullptr; }

QString Translated(const TText& text) {
    if (!text.Marked()) return FromLatin1(text.Characters());
    if (!Translating()) return FromLatin1(text.English());
    // A count selects the plural form; -1 says there is none.
    const QString found = Lookup(text.Context(), text.Source(), text.IsCounted() ? text.Count() : -1);
    // Nothing in the user's language: this piece stays English, its
    // arguments may still be translated.
    std::string source;
    if (found.isNull()) {
        // Built afresh without the arguments, which are translated one by one below and filled in
        // after.
        source = TText(text.Context(), text.Source()).English();
        if (text.IsCounted()) source = TText::Counted(text.Context(), text.Source(), text.Count()).English();
    } else {
        source = found.toStdString();
    }
    std::vector<std::string> args;
    // An argument is a text itself and goes through the same steps, with its own context and its
    // own fallback to English.
    for (const TText& a : text.Args()) args.push_back(Translated(a).toStdString());
    return QString::fromStdString(FillTemplate(source, args, std::to_string(text.Count())));
}

QString Translated(const char* context, const std::string& english) {
    if (english.empty()) return {};
    if (!Translating()) return FromLatin1(english);
    const QString found = Lookup(context, english.c_str(), -1);
    return found.isNull() ? FromLatin1(english) : found;
}
