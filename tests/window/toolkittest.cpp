// An error that escapes an event handler of the toolkit layer shows the
// error box (title "ds1grid", one OK button, the text with its full stop),
// ends that handler only, and the program carries on. The dialog of fields
// with each kind of field, driven with real keys. The clipboard's text as
// UTF-8, whole or up to a bound.
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <stdexcept>

#include "format/ds1error.h"
#include "gestures.h"
#include "modals.h"
#include "tbutton.h"
#include "tclipboard.h"
#include "tinputdialog.h"
#include "tscrollbar.h"
#include "tstringgrid.h"

namespace {

// What a field of the dialog holds, as the user sees it.
QString shownvalue(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return text->toPlainText();
    if (const auto* box = qobject_cast<const QComboBox*>(w))
        return box->currentText() + QLatin1Char('/') + QString::number(box->count());
    return QStringLiteral("?");
}

// Whether a field's whole text is selected.
bool allselected(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->selectedText() == line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return text->textCursor().selectedText() == text->toPlainText().replace(QLatin1Char('\n'), QChar(0x2029));
    return true;
}

// Plays keys on the dialog's focused widget: "Tab", "Return",
// "ctrl+Return", "Escape", "Down", "ctrl+End", or "'text" typed.
void playkeys(const QString& script)
{
    static const QMap<QString, Qt::Key> named = {
        {"Tab", Qt::Key_Tab},   {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape},
        {"Down", Qt::Key_Down}, {"End", Qt::Key_End},
    };
    for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString s = step.trimmed();
        QWidget* to = QApplication::focusWidget();
        QVERIFY2(to, "no widget has the focus");
        if (s.startsWith(QLatin1Char('\''))) {
            QTest::keyClicks(to, s.mid(1));
            continue;
        }
        const bool ctrl = s.startsWith(QLatin1String("ctrl+"));
        QTest::keyClick(to, named.value(s.section(QLatin1Char('+'), -1)), ctrl ? Qt::ControlModifier : Qt::NoModifier);
    }
}

}  // namespace

class toolkittest : public QObject {
    Q_OBJECT

private slots:
    void errorbox_data()
    {
        QTest::addColumn<QString>("event");   // the handler that fails
        QTest::addColumn<QString>("events");  // what fired, failed or not
        QTest::addColumn<int>("thrown");      // a ds1error, another exception, an int
        QTest::addColumn<QString>("text");    // the error box's text
        const QString eof = QStringLiteral("Read beyond end of file.");
        // the box takes the mouse during the press, which the grid then
        // forgets: its release fires nothing
        // clang-format off
        QTest::newRow("OnMouseDown") << "OnMouseDown" << "D" << 0 << eof;
        QTest::newRow("OnClick") << "OnClick" << "D C U" << 0 << eof;
        QTest::newRow("OnMouseUp") << "OnMouseUp" << "D C U" << 0 << eof;
        QTest::newRow("OnChange") << "OnChange" << "S" << 0 << eof;
        QTest::newRow("button OnClick") << "Button" << "B" << 0 << eof;
        // clang-format on
        // whatever escapes a handler ends in the error box
        QTest::newRow("another exception") << "OnClick"
                                           << "D C U" << 1 << "Unforeseen.";
        QTest::newRow("not an exception") << "OnMouseUp"
                                          << "D C U" << 2 << "Unexpected error.";
    }

    void errorbox()
    {
        QFETCH(QString, event);
        QFETCH(QString, events);
        QFETCH(int, thrown);
        QFETCH(QString, text);
        TForm window;
        window.ClientSize(300, 200);
        TStringGrid grid(window);
        grid.SetBounds(0, 0, 300, 150);
        TScrollBar bar(window);
        bar.SetBounds(0, 160, 100, 15);
        bar.Min(1);
        bar.Max(20);
        TButton button(window);
        button.SetBounds(150, 160, 80, 25);
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(qt(window)));

        QStringList log;
        bool failing = true;
        auto handler = [&](const char* name, const QString& which) {
            return [&log, &failing, name, which, event, thrown] {
                log << QLatin1String(name);
                if (!failing || which != event)
                    return;
                if (thrown == 1)
                    throw std::logic_error("Unforeseen");
                if (thrown == 2)
                    throw 42;
                throw ds1error(ioerr::readbeyondeof);
            };
        };
        grid.OnMouseDown = handler("D", QStringLiteral("OnMouseDown"));
        grid.OnClick = handler("C", QStringLiteral("OnClick"));
        grid.OnMouseUp = handler("U", QStringLiteral("OnMouseUp"));
        bar.OnChange = handler("S", QStringLiteral("OnChange"));
        button.OnClick = handler("B", QStringLiteral("Button"));

        QString shown;
        modals m;
        m.error(&shown);
        m.run([&] {
            if (event == QLatin1String("OnChange"))
                QTest::keyClick(qt(bar), Qt::Key_Right);
            else if (event == QLatin1String("Button"))
                QTest::mouseClick(qt(button), Qt::LeftButton);
            else
                play(grid, QStringLiteral("pL 2,1; rL 2,1"));
        });
        QCOMPARE(m.failures().join(QLatin1String("; ")), QString());
        QCOMPARE(shown, text);
        QCOMPARE(log.join(QLatin1Char(' ')), events);
        // and the program carries on
        failing = false;
        log.clear();
        play(grid, QStringLiteral("pL 4,2; rL 4,2"));
        QTest::keyClick(qt(bar), Qt::Key_Right);
        QTest::mouseClick(qt(button), Qt::LeftButton);
        QCOMPARE(log.join(QLatin1Char(' ')), QStringLiteral("D C U S B"));
        QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(4, 2));
    }

    // A dialog of a line, a box of lines and a choice: what it shows, the
    // focus and its order, Enter (a new line in the box), Ctrl+Enter, the
    // choice by the keys, Escape; a check that refuses keeps it open with
    // what was typed. Each field is named by its label for screen readers.
    void inputdialog_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("result");
        const QStringList start{"abc", "x\ny", "two"};
        const QStringList shown{"abc", "x\ny", "two/3"};
        QTest::newRow("typed over the first, Enter")
            << start << "'d; Return" << shown << true << QStringList{"d", "x\ny", "two"};
        QTest::newRow("Enter in the box of lines: a new line; Ctrl+Enter")
            << start << "Tab; ctrl+End; Return; 'z; ctrl+Return" << shown << true
            << QStringList{"abc", "x\ny\nz", "two"};
        QTest::newRow("the box's lines replaced")
            << QStringList{"", "a\r\nb", "one"} << "Tab; 'one; Return; 'two; ctrl+Return"
            << QStringList{"", "a\nb", "one/3"} << true << QStringList{"", "one\ntwo", "one"};
        QTest::newRow("the choice by Down, Enter")
            << start << "Tab; Tab; Down; Return" << shown << true << QStringList{"abc", "x\ny", "three"};
        QTest::newRow("a value that is no choice: the first")
            << QStringList{"abc", "", "four"} << "Return" << QStringList{"abc", "", "one/3"} << true
            << QStringList{"abc", "", "one"};
        QTest::newRow("Escape") << start << "'d; Tab; 'e; Escape" << shown << false << start;
        QTest::newRow("Escape in the box of lines") << start << "Tab; 'e; Escape" << shown << false << start;
    }

    void inputdialog()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, keys);
        QFETCH(QStringList, shown);
        QFETCH(bool, ok);
        QFETCH(QStringList, result);
        TInputDialog d;
        d.Caption = "Fields";
        TInputField line, lines, choice;
        line.Label = "Name";
        lines.Label = "Lines";
        lines.Kind = TInputField::Lines;
        choice.Label = "Kind";
        choice.Kind = TInputField::Choice;
        choice.Choices = {"one", "two", "three"};
        d.Fields = {line, lines, choice};
        for (const QString& v : values)
            d.Values.push_back(v.toStdString());
        QStringList seen, spoken, order;
        bool first = false;
        bool returned = !ok;
        modals m;
        m.dialog(QStringLiteral("Fields"), [&](QDialog* dialog) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            const QList<QWidget*> fields{dialog->findChild<QLineEdit*>(), dialog->findChild<QPlainTextEdit*>(),
                                         dialog->findChild<QComboBox*>()};
            for (const QWidget* f : fields) {
                seen << shownvalue(f);
                // a screen reader finds each field's label as the one
                // that labels it (a choice's own name is its entry)
                QString label;
                if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(f)))
                    for (const auto& [other, relation] : a->relations(QAccessible::Label))
                        label = other->text(QAccessible::Name);
                spoken << label;
            }
            first = QApplication::focusWidget() == fields[0] && allselected(fields[0]);
            // Tab goes through the fields in their order, then the buttons
            for (QWidget* w = fields[0]; order.size() < 5; w = w->nextInFocusChain())
                if (w->focusPolicy() & Qt::TabFocus && w->isVisible())
                    order << QLatin1String(w->metaObject()->className());
            playkeys(keys);
        });
        m.run([&] { returned = d.Execute(); });
        QCOMPARE(m.failures().join(QLatin1String("; ")), QString());
        QCOMPARE(seen, shown);
        QCOMPARE(spoken, (QStringList{"Name", "Lines", "Kind"}));
        QVERIFY(first);
        QCOMPARE(order, (QStringList{"QLineEdit", "QPlainTextEdit", "QComboBox", "QPushButton", "QPushButton"}));
        QCOMPARE(returned, ok);
        QStringList after;
        for (const std::string& v : d.Values)
            after << QString::fromStdString(v);
        QCOMPARE(after, result);
    }

    // OnCheck gets the fields' values; when it throws, the error box shows
    // its message and the dialog stays open with what was typed.
    void inputdialogcheck()
    {
        TInputDialog d;
        d.Caption = "Fields";
        TInputField lines, choice;
        lines.Label = "Lines";
        lines.Kind = TInputField::Lines;
        choice.Label = "Kind";
        choice.Kind = TInputField::Choice;
        choice.Choices = {"one", "two"};
        d.Fields = {lines, choice};
        d.Values = {"a", "one"};
        QStringList checked;
        d.OnCheck = [&](const std::vector<std::string>& values) {
            checked << QString::fromStdString(values[0]) + QLatin1Char('|') + QString::fromStdString(values[1]);
            if (values[1] == "two")
                throw ds1error(ioerr::invalidnumeric);
        };
        QString shown;
        QStringList kept;
        bool open = false;
        modals m;
        m.dialog(QStringLiteral("Fields"), [&](QDialog* dialog) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            playkeys(QStringLiteral("ctrl+End; Return; 'b; Tab; Down; Return"));
            open = dialog->isVisible();
            kept << dialog->findChild<QPlainTextEdit*>()->toPlainText()
                 << dialog->findChild<QComboBox*>()->currentText();
            QTest::keyClick(dialog->findChild<QComboBox*>(), Qt::Key_Up);
            QTest::keyClick(dialog->findChild<QComboBox*>(), Qt::Key_Return);
        });
        m.error(&shown);
        bool returned = false;
        m.run([&] { returned = d.Execute(); });
        QCOMPARE(m.failures().join(QLatin1String("; ")), QString());
        QCOMPARE(shown, QStringLiteral("Invalid numeric input."));
        QVERIFY(open);
        QCOMPARE(kept, (QStringList{"a\nb", "two"}));
        QVERIFY(returned);
        QCOMPARE(checked, (QStringList{"a\nb|two", "a\nb|one"}));
        QCOMPARE(d.Values, (std::vector<std::string>{"a\nb", "one"}));
    }

    // No more than the bytes asked for, cut in the middle of a character
    // where it must be.
    void clipboardtext()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("Stra\u00DFe"));
        QCOMPARE(Clipboard.AsText(), std::string("Stra\xC3\x9F"
                                                 "e"));
        QCOMPARE(Clipboard.AsTextUpTo(100), std::string("Stra\xC3\x9F"
                                                        "e"));
        QCOMPARE(Clipboard.AsTextUpTo(6), std::string("Stra\xC3\x9F"));
        QCOMPARE(Clipboard.AsTextUpTo(5), std::string("Stra\xC3"));
        QCOMPARE(Clipboard.AsTextUpTo(0), std::string());
    }
};

QTEST_MAIN(toolkittest)
#include "toolkittest.moc"
