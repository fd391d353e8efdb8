// Form1 to screen readers, offscreen through Qt's accessibility: the grid
// as a table whose cells are made when asked for, their rows and columns
// those of their child indexes and their names the grid's, and the names of
// the other controls. (Offscreen, Qt sends no accessibility events: the
// events that moves and edits send are heard on the AT-SPI bus by
// accessibility.sh.)
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "formtest.h"
#include "gridspeech.h"

namespace {

QAccessibleInterface* tableof(const TForm1& form)
{
    return QAccessible::queryAccessibleInterface(qt(*form.map));
}

}  // namespace

class accesstest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        QString path;
        showsample(form, *dir, path);
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    // A table of the map's rows and columns; child i is the cell at row
    // i / columns, column i % columns, and its index is i again; its name is
    // its letter and its four bytes.
    void table()
    {
        QAccessibleInterface* t = tableof(*form);
        QVERIFY(t);
        QCOMPARE(t->role(), QAccessible::Table);
        QCOMPARE(t->text(QAccessible::Name), QStringLiteral("Cells"));
        QAccessibleTableInterface* cells = t->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 8);
        QCOMPARE(cells->columnCount(), 10);
        QCOMPARE(t->childCount(), 80);
        for (int i : {0, 1, 9, 10, 37, 79}) {
            QAccessibleInterface* c = t->child(i);
            QVERIFY(c);
            QCOMPARE(c->role(), QAccessible::Cell);
            QCOMPARE(c->parent(), t);
            QCOMPARE(c->tableCellInterface()->rowIndex(), i / 10);
            QCOMPARE(c->tableCellInterface()->columnIndex(), i % 10);
            QCOMPARE(t->indexOfChild(c), i);
            QCOMPARE(cells->cellAt(i / 10, i % 10), c);
            const cellt& b = form->editor.document().cell(1, i % 10, i / 10);
            QCOMPARE(
                c->text(QAccessible::Name),
                qs(lettername(form->map->Char(i % 10, i / 10))) +
                    QStringLiteral(", %1 %2 %3 %4").arg(b.props[0]).arg(b.props[1]).arg(b.props[2]).arg(b.props[3]));
        }
        QVERIFY(!t->child(80));
        QVERIFY(!t->child(-1));
        QVERIFY(!cells->cellAt(8, 0));

        // the current cell focused with the grid, found on the screen
        focus(qt(*form->map));
        form->map->Select(4, 3);
        QCoreApplication::processEvents();
        QAccessibleInterface* current = t->focusChild();
        QVERIFY(current);
        QCOMPARE(t->indexOfChild(current), 34);
        QVERIFY(current->state().focused);
        QVERIFY(current->state().selected);
        const QRect r = current->rect();
        QCOMPARE(r.topLeft(), qt(*form->map)->viewport()->mapToGlobal(QPoint(4 * 16, 3 * 16)));
        QCOMPARE(r.size(), QSize(15, 15));
        QCOMPARE(t->childAt(r.center().x(), r.center().y()), current);
        QVERIFY(!t->child(0)->state().focused);
    }

    // A map of 256 x 256 cells is a table of 65,536 children, made only
    // when asked for.
    void largest()
    {
        ds1builder b;
        b.xsize = 255;
        b.ysize = 255;
        QCOMPARE(load(*form, file(*dir, "large.ds1", b)).join(QLatin1String("; ")), QString());
        QAccessibleInterface* t = tableof(*form);
        QCOMPARE(t->childCount(), 65536);
        QAccessibleInterface* last = t->child(65535);
        QCOMPARE(last->tableCellInterface()->rowIndex(), 255);
        QCOMPARE(last->tableCellInterface()->columnIndex(), 255);
        QCOMPARE(t->indexOfChild(last), 65535);
        QVERIFY(last->state().offscreen);
        // the selected cells given are those in view
        form->selectall();
        QCOMPARE(t->tableInterface()->selectedCellCount(), 65536);
        QVERIFY(t->tableInterface()->selectedCells().size() < 65536 / 16);
    }

    // Another map, a load of another size: the table is the new one, its
    // cells named from what the grid shows now.
    void anothermap()
    {
        QAccessibleInterface* t = tableof(*form);
        QAccessibleInterface* first = t->child(0);
        QVERIFY(first);
        selectmap(*form, 2);
        QCoreApplication::processEvents();
        const cellt& c = form->editor.document().cell(2, 0, 0);
        QCOMPARE(t->child(0)->text(QAccessible::Name),
                 qs(lettername(form->map->Char(0, 0))) +
                     QStringLiteral(", %1 %2 %3 %4").arg(c.props[0]).arg(c.props[1]).arg(c.props[2]).arg(c.props[3]));
        ds1builder small;
        small.xsize = 2;
        small.ysize = 1;
        QCOMPARE(load(*form, file(*dir, "small.ds1", small)).join(QLatin1String("; ")), QString());
        QCoreApplication::processEvents();
        QCOMPARE(t->childCount(), 6);
        QCOMPARE(t->tableInterface()->rowCount(), 2);
        QCOMPARE(t->tableInterface()->columnCount(), 3);
        QVERIFY(!t->child(6));
        QCOMPARE(t->child(5)->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(t->child(5)->tableCellInterface()->columnIndex(), 2);
    }

    // Every cell of a 10-column table asked for, then a load of 3 x 2
    // cells: the child at each index is that cell, with its row, column and
    // name, whether Qt's accessibility is active or not (offscreen it is
    // not, and Qt tells the table nothing), before the grid's news and after.
    void nostalecells()
    {
        QAccessibleInterface* t = tableof(*form);
        QCOMPARE(t->tableInterface()->columnCount(), 10);
        for (int i = 0; i < t->childCount(); ++i)
            QVERIFY(t->child(i));
        ds1builder small;
        small.xsize = 2;
        small.ysize = 1;
        small.prop = [](int, int x, int y, int k) { return std::uint8_t(150 + 10 * y + 3 * x + k); };
        QCOMPARE(load(*form, file(*dir, "small.ds1", small)).join(QLatin1String("; ")), QString());
        for (const char* when : {"at once", "after the news"}) {
            QCOMPARE(t->childCount(), 6);
            for (int i = 0; i < 6; ++i) {
                QAccessibleInterface* c = t->child(i);
                QVERIFY(c);
                QCOMPARE(c->tableCellInterface()->rowIndex(), i / 3);
                QCOMPARE(c->tableCellInterface()->columnIndex(), i % 3);
                QCOMPARE(t->indexOfChild(c), i);
                const cellt& b = form->editor.document().cell(1, i % 3, i / 3);
                QCOMPARE(c->text(QAccessible::Name),
                         qs(lettername(form->map->Char(i % 3, i / 3))) + QStringLiteral(", %1 %2 %3 %4")
                                                                             .arg(b.props[0])
                                                                             .arg(b.props[1])
                                                                             .arg(b.props[2])
                                                                             .arg(b.props[3]));
            }
            QVERIFY2(!t->child(6), when);
            QCoreApplication::processEvents();
        }
    }

    // The menus' items named by their captions, their keys told apart.
    void menuitems()
    {
        const QMenuBar* bar = qt(*form)->findChild<QMenuBar*>();
        QVERIFY(bar);
        const QMenu* file = bar->actions().value(0)->menu();
        QVERIFY(file);
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(const_cast<QMenu*>(file));
        QVERIFY(menu);
        QStringList names, keys;
        for (int i = 0; i < menu->childCount() && i < 4; ++i) {
            names << menu->child(i)->text(QAccessible::Name);
            keys << menu->child(i)->text(QAccessible::Accelerator);
        }
        QCOMPARE(names, (QStringList{"New...", "Open...", "Save", "Save As..."}));
        QCOMPARE(keys, (QStringList{"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S"}));
    }

    // The controls without a name of their own, by what they show.
    void names()
    {
        auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        QCOMPARE(name(qt(*form->ScrollBar1)), QStringLiteral("Map"));
        QCOMPARE(name(qt(*form->Memo2)), QStringLiteral("Summary"));
        QCOMPARE(name(qt(*form->Button1)), QStringLiteral("Load"));
        QCOMPARE(name(qt(*form->move)), QStringLiteral("move?"));
        form->map->Select(2, 1);
        form->mapClick();
        const cellt& c = form->editor.document().cell(1, 2, 1);
        QCOMPARE(name(qt(*form->Label1)), QStringLiteral("Props 1, %1").arg(c.props[0]));
        QCOMPARE(name(qt(*form->Label2)), QStringLiteral("Props 2, %1").arg(c.props[1]));
        QCOMPARE(name(qt(*form->Label3)), QStringLiteral("Props 3, %1").arg(c.props[2]));
        QCOMPARE(name(qt(*form->Label13)), QStringLiteral("Props 4, %1").arg(c.props[3]));
        QCOMPARE(name(qt(*form->Label4)), QStringLiteral("X: 2"));
        QCOMPARE(name(qt(*form->Label5)), QStringLiteral("Y: 1"));
    }
};

QTEST_MAIN(accesstest)
#include "accesstest.moc"
