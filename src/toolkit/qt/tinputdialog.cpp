#include "tinputdialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "qtwidgets.h"
#include "tapplication.h"

namespace {

// The dialog: a form of labelled line edits, and OK and Cancel, OK the
// default button. OK closes it only when the owner's check passes.
class inputdialog : public QDialog {
public:
    inputdialog(TInputDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner)
    {
        setWindowTitle(qstring(owner.Caption));
        auto* fields = new QFormLayout;
        for (std::size_t i = 0; i < owner.Labels.size(); ++i) {
            auto* edit = new QLineEdit(i < owner.Values.size() ? qstring(owner.Values[i]) : QString());
            fields->addRow(qstring(owner.Labels[i]), edit);
            edits_.push_back(edit);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(fields);
        layout->addWidget(buttons);
        if (!edits_.empty()) {
            edits_.front()->setFocus();
            edits_.front()->selectAll();
        }
    }

    void accept() override
    {
        std::vector<std::string> values;
        for (const QLineEdit* edit : edits_)
            values.push_back(edit->text().toStdString());
        bool passed = false;
        Application.Handle([&] {
            if (owner_.OnCheck)
                owner_.OnCheck(values);
            passed = true;
        });
        if (!passed)
            return;
        owner_.Values = std::move(values);
        QDialog::accept();
    }

private:
    TInputDialog& owner_;
    std::vector<QLineEdit*> edits_;
};

}  // namespace

bool TInputDialog::Execute()
{
    inputdialog dialog(*this, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
