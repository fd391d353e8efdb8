#include "tinputdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include "qtwidgets.h"
#include "tapplication.h"

namespace {

// The dialog: a form of labelled fields (line edits, plain text edits and
// combo boxes), and OK and Cancel, OK the default button. OK closes it only
// when the owner's check passes.
class inputdialog : public QDialog {
public:
    inputdialog(TInputDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner)
    {
        setWindowTitle(qstring(owner.Caption));
        auto* form = new QFormLayout;
        for (std::size_t i = 0; i < owner.Fields.size(); ++i) {
            const TInputField& field = owner.Fields[i];
            const QString value = i < owner.Values.size() ? qstring(owner.Values[i]) : QString();
            QWidget* widget = nullptr;
            switch (field.Kind) {
            case TInputField::Line:
                widget = new QLineEdit(value);
                break;
            case TInputField::Lines: {
                auto* edit = new QPlainTextEdit(QString(value).replace(QLatin1String("\r\n"), QLatin1String("\n")));
                edit->setTabChangesFocus(true);
                edit->setLineWrapMode(QPlainTextEdit::NoWrap);
                edit->installEventFilter(this);  // Ctrl+Enter, Tab into it
                widget = edit;
                break;
            }
            case TInputField::Choice: {
                auto* box = new QComboBox;
                for (const std::string& choice : field.Choices)
                    box->addItem(qstring(choice));
                box->setCurrentIndex(std::max(0, box->findText(value, Qt::MatchExactly)));
                widget = box;
                break;
            }
            }
            form->addRow(qstring(field.Label), widget);
            fields_.push_back(widget);
            shown_.push_back(valueof(widget));
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(buttons);
        if (!fields_.empty()) {
            QWidget* first = fields_.front();
            first->setFocus();
            if (auto* line = qobject_cast<QLineEdit*>(first))
                line->selectAll();
            else if (auto* text = qobject_cast<QPlainTextEdit*>(first))
                text->selectAll();
        }
    }

    void accept() override
    {
        // a text field left as it was shown gives back what it was given
        std::vector<std::string> values;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const QString value = valueof(fields_[i]);
            const bool kept =
                value == shown_[i] && !qobject_cast<const QComboBox*>(fields_[i]) && i < owner_.Values.size();
            values.push_back(kept ? owner_.Values[i] : value.toStdString());
        }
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

protected:
    // Ctrl+Enter in a box of lines is OK; Enter alone makes a new line. Tab
    // into it selects its text, as it does in a line edit.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // The filter is installed on the plain text edits alone, which the cast below relies on.
        // The event still goes on to the edit afterwards.
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                static_cast<QPlainTextEdit*>(receiver)->selectAll();
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & Qt::ControlModifier)) {
                accept();
                // Swallows the key, so that the edit does not also act on it when the check fails
                // and the dialog stays open.
                return true;
            }
        }
        return QDialog::eventFilter(receiver, event);
    }

private:
    // A field's text exactly as it holds it: a box of lines with "\n"
    // between its lines (toPlainText would also make each no-break space a
    // space).
    static QString valueof(const QWidget* widget)
    {
        if (const auto* line = qobject_cast<const QLineEdit*>(widget))
            return line->text();
        if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) {
            QString raw = text->document()->toRawText();
            raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
            return raw;
        }
        return static_cast<const QComboBox*>(widget)->currentText();
    }

    TInputDialog& owner_;
    std::vector<QWidget*> fields_;
    std::vector<QString> shown_;  // each field's text as the dialog showed it
};

}  // namespace

bool TInputDialog::Execute()
{
    inputdialog dialog(*this, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
