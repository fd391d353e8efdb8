#include "tapplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Qt's application, with every event's dispatch run through Handle: an
// error that escapes a widget's event ends in the error box, not in Qt.
class guardedapplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        bool done = false;
        Application.Handle([&] { done = QApplication::notify(receiver, event); });
        return done;
    }
};

}  // namespace

void TApplication::Initialize()
{
    if (!QApplication::instance()) {
        // It lives until the process ends, after every widget.
        static int argc = 1;
        static char name[] = "ds1grid";
        static char* argv[] = {name, nullptr};
        static QApplication* app = new guardedapplication(argc, argv);
        (void)app;
    }
    Title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

int TApplication::Run()
{
    return QApplication::exec();
}

void TApplication::showerror(const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
