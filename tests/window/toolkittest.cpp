// An error that escapes an event handler of the toolkit layer shows the
// error box (title "ds1grid", one OK button, the text with its full stop),
// ends that handler only, and the program carries on. The clipboard's text
// as UTF-8, whole or up to a bound.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <stdexcept>

#include "ds1error.h"
#include "gestures.h"
#include "modals.h"
#include "tbutton.h"
#include "tclipboard.h"
#include "tscrollbar.h"
#include "tstringgrid.h"

class toolkittest : public QObject {
    Q_OBJECT

private slots:
    void errorbox_data()
    {
        QTest::addColumn<QString>("event");     // the handler that fails
        QTest::addColumn<QString>("events");    // what fired, failed or not
        QTest::addColumn<int>("thrown");        // a ds1error, another exception, an int
        QTest::addColumn<QString>("text");      // the error box's text
        const QString eof = QStringLiteral("Read beyond end of file.");
        // the box takes the mouse during the press, which the grid then
        // forgets: its release fires nothing
        QTest::newRow("OnMouseDown") << "OnMouseDown" << "D" << 0 << eof;
        QTest::newRow("OnClick") << "OnClick" << "D C U" << 0 << eof;
        QTest::newRow("OnMouseUp") << "OnMouseUp" << "D C U" << 0 << eof;
        QTest::newRow("OnChange") << "OnChange" << "S" << 0 << eof;
        QTest::newRow("button OnClick") << "Button" << "B" << 0 << eof;
        // whatever escapes a handler ends in the error box
        QTest::newRow("another exception") << "OnClick" << "D C U" << 1 << "Unforeseen.";
        QTest::newRow("not an exception") << "OnMouseUp" << "D C U" << 2 << "Unexpected error.";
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

    // No more than the bytes asked for, cut in the middle of a character
    // where it must be.
    void clipboardtext()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("Stra\u00DFe"));
        QCOMPARE(Clipboard.AsText(), std::string("Stra\xC3\x9F" "e"));
        QCOMPARE(Clipboard.AsTextUpTo(100), std::string("Stra\xC3\x9F" "e"));
        QCOMPARE(Clipboard.AsTextUpTo(6), std::string("Stra\xC3\x9F"));
        QCOMPARE(Clipboard.AsTextUpTo(5), std::string("Stra\xC3"));
        QCOMPARE(Clipboard.AsTextUpTo(0), std::string());
    }
};

QTEST_MAIN(toolkittest)
#include "toolkittest.moc"
