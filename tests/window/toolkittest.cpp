// An error that escapes an event handler of the toolkit layer shows the
// error box (title "ds1grid", one OK button, the text with its full stop),
// ends that handler only, and the program carries on.
#include <QTest>

#include "ds1error.h"
#include "gestures.h"
#include "modals.h"
#include "tbutton.h"
#include "tscrollbar.h"
#include "tstringgrid.h"

class toolkittest : public QObject {
    Q_OBJECT

private slots:
    void errorbox_data()
    {
        QTest::addColumn<QString>("event");     // the handler that fails
        QTest::addColumn<QString>("events");    // what fired, failed or not
        QTest::newRow("OnMouseDown") << "OnMouseDown" << "D C U";
        QTest::newRow("OnClick") << "OnClick" << "D C U";
        QTest::newRow("OnMouseUp") << "OnMouseUp" << "D C U";
        QTest::newRow("OnChange") << "OnChange" << "S";
        QTest::newRow("button OnClick") << "Button" << "B";
    }

    void errorbox()
    {
        QFETCH(QString, event);
        QFETCH(QString, events);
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
            return [&log, &failing, name, which, event] {
                log << QLatin1String(name);
                if (failing && which == event)
                    throw ds1error(ioerr::readbeyondeof);
            };
        };
        grid.OnMouseDown = handler("D", QStringLiteral("OnMouseDown"));
        grid.OnClick = handler("C", QStringLiteral("OnClick"));
        grid.OnMouseUp = handler("U", QStringLiteral("OnMouseUp"));
        bar.OnChange = handler("S", QStringLiteral("OnChange"));
        button.OnClick = handler("B", QStringLiteral("Button"));

        QString text;
        modals m;
        m.error(&text);
        m.run([&] {
            if (event == QLatin1String("OnChange"))
                QTest::keyClick(qt(bar), Qt::Key_Right);
            else if (event == QLatin1String("Button"))
                QTest::mouseClick(qt(button), Qt::LeftButton);
            else
                play(grid, QStringLiteral("pL 2,1; rL 2,1"));
        });
        QCOMPARE(m.failures().join(QLatin1String("; ")), QString());
        QCOMPARE(text, QStringLiteral("Read beyond end of file."));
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
};

QTEST_MAIN(toolkittest)
#include "toolkittest.moc"
