#include "tapplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "ds1error.h"

TApplication Application;

void TApplication::Initialize()
{
    Title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

int TApplication::Run()
{
    return QApplication::exec();
}

void TApplication::Handle(const std::function<void()>& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

void TApplication::ShowException(const std::exception& e)
{
    QMessageBox box(QMessageBox::Critical, Title,
                    QString::fromStdString(errortext(e.what())), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
