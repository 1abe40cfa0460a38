#include "qt/error_box.h"

#include <QMessageBox>

#include "model/types.h"
#include "qt/latin1.h"

void ShowErrorBox(const std::string& title, const Exception& e) {
    QMessageBox box(QMessageBox::Critical, FromLatin1(title.substr(0, 63)), FromLatin1(e.Message() + "."),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
