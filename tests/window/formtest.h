// What the window's tests share: a shown Form1, map files built in a fresh
// folder, and the user's ways to load, save and pick a map.
#pragma once

#include <QTest>

#include <cstring>
#include <memory>

#include "ds1builder.h"
#include "modals.h"
#include "tempdir.h"
#include "tform1.h"

inline std::unique_ptr<TForm1> showform()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("Form1 was not exposed");
    return form;
}

inline QString file(const tempdir& dir, const std::string& name, const ds1builder& b)
{
    writefile(dir / name, b.build());
    return QString::fromStdString(dir / name);
}

// Clicks the button; the modal windows that follow are answered by m.
inline QStringList click(QAbstractButton* button, modals& m)
{
    m.run([button] { QTest::mouseClick(button, Qt::LeftButton); });
    return m.failures();
}

// Load through the open dialog, expecting no error.
inline QStringList load(TForm1& form, const QString& path)
{
    modals m;
    m.type(path);
    return click(form.Button1, m);
}

// Moves the selector to n with the keyboard: End, then Left.
inline void selectmap(TForm1& form, int n)
{
    form.ScrollBar1->setFocus();
    QTest::keyClick(form.ScrollBar1, Qt::Key_End);
    for (int i = form.ScrollBar1->Max(); i > n; --i)
        QTest::keyClick(form.ScrollBar1, Qt::Key_Left);
}

// The grid's texts, one line a row.
inline QString gridtext(const TStringGrid& grid)
{
    QString text;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            const QString cell = grid.Cells(c, r);
            text += cell.isEmpty() ? QStringLiteral("_") : cell;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// What the window shows: selector, grid, summary, inspector.
inline QString view(const TForm1& form)
{
    QString v = QStringLiteral("map %1 of %2-%3 (%4)|%5x%6|%7|%8|")
                    .arg(form.ScrollBar1->Position())
                    .arg(form.ScrollBar1->Min())
                    .arg(form.ScrollBar1->Max())
                    .arg(form.Label21->Caption())
                    .arg(form.map->ColCount())
                    .arg(form.map->RowCount())
                    .arg(gridtext(*form.map), form.Memo2->toPlainText());
    for (const TLabel* l : {form.Label4, form.Label5, form.Label1, form.Label2, form.Label3, form.Label13})
        v += l->Caption() + QLatin1Char(' ');
    return v;
}

// The cells of every map of a document.
inline bool samecells(const ds1t& a, const ds1t& b)
{
    return a.maplayers() == b.maplayers() && a.columns() == b.columns() && a.rows() == b.rows() &&
           a.mapbytecount() == b.mapbytecount() &&
           std::memcmp(a.mapbytes(), b.mapbytes(), a.mapbytecount()) == 0;
}
