/*
 * Runs a modal dialog for opening or saving a file and puts the chosen name into FileName. Execute
 * hands the options to a checkeddialog, whose accept tests the name at each confirmation; a
 * refused name brings a warning and leaves the dialog open. On cancel Execute returns false and
 * FileName keeps its value.
 */
#include "tfiledialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "qtwidgets.h"

namespace {

// Qt's own file dialog, refusing inside the dialog the names that the
// options do not allow.
class checkeddialog : public QFileDialog {
public:
    checkeddialog(QWidget* parent, const QString& title, bool pathmustexist, bool filemustexist)
        : QFileDialog(parent, title), pathmustexist_(pathmustexist), filemustexist_(filemustexist)
    {
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo info(files.first());
            // A folder skips the tests and goes on to Qt's accept, which opens it in the dialog
            // instead of returning it.
            if (!info.isDir()) {
                if (pathmustexist_ && !info.absoluteDir().exists())
                    return refuse(tr("%1\nThe folder does not exist.\nCheck the path and try again."), info.filePath());
                if (filemustexist_ && !info.exists())
                    return refuse(tr("%1\nThe file does not exist.\nCheck the file name and try again."),
                                  info.fileName());
            }
        }
        QFileDialog::accept();
    }

private:
    void refuse(const QString& text, const QString& name)
    {
        QMessageBox::warning(this, windowTitle(), text.arg(QDir::toNativeSeparators(name)));
    }

    bool pathmustexist_;
    bool filemustexist_;
};

// "name|pattern|name|pattern" as Qt's "name (pattern)" entries.
QStringList namefilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Steps by pairs, so a last name without a pattern is dropped. "Maps|*.a;*.b" becomes "Maps
    // (*.a *.b)", as Qt separates patterns by spaces.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        result << QStringLiteral("%1 (%2)").arg(parts[i],
                                                QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return result;
}

}  // namespace

bool TFileDialog::Execute()
{
    checkeddialog dialog(QApplication::activeWindow(), qstring(Title), PathMustExist, FileMustExist);
    // The refusals need Qt's own dialog, where accept decides whether it closes.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
    dialog.setSizeGripEnabled(true);
    if (!Filter.empty())
        dialog.setNameFilters(namefilters(qstring(Filter)));
    dialog.setDefaultSuffix(qstring(DefaultExt));
    if (!FileName.empty())  // a name from the command line may be relative
        dialog.selectFile(QFileInfo(qstring(FileName)).absoluteFilePath());
    // The name is taken only after acceptance, when it has passed the tests in accept.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().first().toStdString();
    return true;
}
