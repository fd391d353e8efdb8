// The manual beside the window: its table of keys is the window's command
// table (docs/window.md; with DS1_WRITE_KEYS=1 this test writes it anew),
// every entry of the menu bar is in it, and Help > Manual (Shift+F1) opens
// the manual's first page, the installed copy before the one beside the
// program, in the system's viewer (here a handler of file URLs that stands
// in for it).
#include <QDesktopServices>
#include <QDir>
#include <QMenuBar>
#include <QTest>
#include <QUrl>

#include <fstream>

#include "commands.h"
#include "formtest.h"
#include "slurp.h"
#include "tapplication.h"

namespace {

const std::string begin = "<!-- the table of keys, made from the window's command table:";
const std::string end = "<!-- the end of the table of keys -->";

void touch(const std::string& path)
{
    QVERIFY(QDir().mkpath(QFileInfo(QString::fromStdString(path)).path()));
    std::ofstream(path) << "<!DOCTYPE html>\n";
}

}  // namespace

class manualtest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;
    QString path;
    QList<QUrl> opened;
    std::string exename;

public slots:
    // the system's viewer, as far as the window can tell
    void view(const QUrl& url) { opened << url; }

private slots:
    void initTestCase()
    {
        exename = Application.ExeName;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "view");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        Application.ExeName = exename;
    }

    void init()
    {
        dir = std::make_unique<tempdir>();
        showsample(form, *dir, path);
        focus(qt(*form->map));
        opened.clear();
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    // docs/window.md holds keytable's text between its two marks.
    void keystable()
    {
        const std::string page = DS1_DOCS "/window.md";
        std::string text = slurp(page);
        const std::size_t from = text.find(begin);
        std::size_t to = text.find(end);
        QVERIFY2(from != std::string::npos && to != std::string::npos && from < to, "no table of keys in window.md");
        const std::size_t start = text.find('\n', from) + 1;
        const std::string table = keytable(form->commands());
        if (qEnvironmentVariableIsSet("DS1_WRITE_KEYS")) {
            text.replace(start, to - start, table);
            std::ofstream(page, std::ios::binary) << text;
            to = text.find(end);
        }
        QVERIFY2(text.substr(start, to - start) == table,
                 "docs/window.md's table of keys is not the window's command table; make it anew with "
                 "DS1_WRITE_KEYS=1 QT_QPA_PLATFORM=offscreen build/tests/window/manualtest keystable");
    }

    // Every entry of every menu of the menu bar, and of its submenus, has
    // a row of the table with the keys that the menu shows.
    void everyentry()
    {
        const std::string text = slurp(DS1_DOCS "/window.md");
        const std::string table = text.substr(text.find(begin), text.find(end) - text.find(begin));
        int entries = 0;
        for (QAction* bar : qt(*form)->findChild<QMenuBar*>()->actions()) {
            const QString menu = modals::readable(bar->text());
            for (QAction* a : bar->menu()->actions()) {
                if (a->isSeparator())
                    continue;
                const QString entry = modals::readable(a->text());
                QString keys = a->shortcut().toString(QKeySequence::PortableText);
                keys.replace(QLatin1String("PgDown"), QLatin1String("PgDn"));
                keys.replace(QLatin1String("++"), QLatin1String("+Plus"));
                keys.replace(QLatin1String("+-"), QLatin1String("+Minus"));
                // "| Edit (Alt+E) | Redo | Ctrl+Y, Ctrl+Shift+Z |", "| View (Alt+V) | Map beneath: None, ..."
                const QString row = QStringLiteral("| %1 (Alt+%2) | %3").arg(menu, menu[0], entry);
                const qsizetype at = qs(table).indexOf(row);
                QVERIFY2(at >= 0, qPrintable(row));
                const QString line = qs(table).mid(at).section(QLatin1Char('\n'), 0, 0);
                QVERIFY2(line.section(QLatin1String(" | "), 2, 2).split(QLatin1String(", ")).first() == keys,
                         qPrintable(line + QLatin1String(": not ") + keys));
                // a submenu's row names its first entry and its last
                if (QMenu* sub = a->menu())
                    for (QAction* e : {sub->actions().front(), sub->actions().back()})
                        QVERIFY2(line.contains(modals::readable(e->text())), qPrintable(line));
                ++entries;
            }
        }
        QVERIFY(entries > 40);
    }

    // Help > Manual: the manual beside the program; the installed one
    // when it is there too; neither: the error box names both places.
    void opens()
    {
        const std::string exe = *dir / "bin/ds1grid";
        Application.ExeName = exe;
        const std::string beside = *dir / "bin/manual/index.html";
        const std::string installed = *dir / "bin/../share/doc/ds1grid/manual/index.html";
        touch(beside);
        modals m;
        m.run([] { key(QStringLiteral("shift+F1")); });
        QCOMPARE(m.failures(), QStringList());
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(qs(beside))});

        touch(installed);
        modals chosen;
        QCOMPARE(choose(*form, 'H', QStringLiteral("Manual"), chosen), QStringList());
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.back(), QUrl::fromLocalFile(qs(installed)));

        QVERIFY(QFile::remove(qs(beside)) && QFile::remove(qs(installed)));
        QString error;
        modals none;
        none.press(QMessageBox::Ok, [&](QMessageBox* box) { error = box->text(); });
        none.run([] { key(QStringLiteral("shift+F1")); });
        QCOMPARE(none.failures(), QStringList());
        QCOMPARE(opened.size(), 2);
        QCOMPARE(error, qs("The manual is in neither " + installed + " nor " + beside + "."));
        Application.ExeName = exename;
    }
};

QTEST_MAIN(manualtest)
#include "manualtest.moc"
