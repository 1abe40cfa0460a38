// The box that shows an error no handler caught. One box serves every
// error: Qt keeps memory for each box it builds and destroys.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include <QPalette>
#include <QPointer>
#include <QMessageBox>

class Exception;
class QWidget;
class TKeepShown;

// The box open over the owner window brought back over it and made active,
// wherever it was put out of sight.
void BringErrorBoxBack(QWidget& owner);

class TErrorBox {
public:
    explicit TErrorBox(std::string title);
    ~TErrorBox();
    // Modal, over its owner window: the message and ".", the title (at most
    // 63 characters) as caption, the error icon and one OK button.
    // In the palette given, or the desktop's.
    void Show(QWidget* owner, const Exception& e, const std::optional<QPalette>& palette = std::nullopt);
    QMessageBox* Box() const { return box_; }

private:
    void Run(QWidget* owner);
    std::string title_;
    QPointer<QMessageBox> box_;  // its owner window deletes it with itself
    TKeepShown* keepShown_ = nullptr;  // the box's, gone with it
    std::pair<int, int> density_;      // Qt's and the window's, when the box was made
};
