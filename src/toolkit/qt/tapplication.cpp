#include "tapplication.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include "format/ds1error.h"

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

void TApplication::Initialize(int argc, char** argv)
{
    // names are bytes here: the arguments as they are, and Qt gets none of
    // them to read options from
    Params.clear();
    for (int i = 1; argv && i < argc; ++i)
        Params.emplace_back(argv[i]);
    if (!QApplication::instance()) {
        // It lives until the process ends, after every widget.
        static int count = 1;
        static char name[] = "ds1grid";
        static char* args[] = {name, nullptr};
        static QApplication* app = new guardedapplication(count, args);
        (void)app;
    }
    ExeName = QCoreApplication::applicationFilePath().toStdString();
    Title = QFileInfo(QString::fromStdString(ExeName)).completeBaseName().toStdString();
}

void TApplication::Queue(std::function<void()> handler)
{
    QTimer::singleShot(0, qApp, [this, handler = std::move(handler)] { Handle(handler); });
}

int TApplication::Run()
{
    return QApplication::exec();
}

void TApplication::showerror(const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::ShowMessage(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Information, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::OpenDocument(const std::string& path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path))))
        throw ds1error(ioerr::unexpected, "The system has no viewer for " + path);
}
