// The two end-part exports of Form1 through the real SaveDialog2: what they
// write, that cancel writes nothing, and that a failure shows the error box.
// Neither export changes the window or the document.
#include <QFileDialog>
#include <QTest>

#include <filesystem>

#include "formtest.h"

namespace {

// A map file whose end part is the given bytes.
ds1builder withend(bytes endpart)
{
    ds1builder b;
    b.endpart = std::move(endpart);
    return b;
}

bytes text(const char* s)
{
    // The range stops before the terminating zero, which must not count as a file byte:
    // text("old") is three bytes long.
    return bytes(s, s + std::strlen(s));
}

}  // namespace

// QTest runs init and cleanup around each data row, so a row starts with a fresh window and a
// fresh folder. One body, exports, serves both buttons and takes its rows from exports_data.
class exporttest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        form = showform();
        // a longer end part first, so that a stale byte would show
        QCOMPARE(load(*form, file(*dir, "long.ds1", withend(bytes(100, 0xFF)))).join(QLatin1String("; ")), QString());
        QCOMPARE(load(*form, file(*dir, "short.ds1", withend({7, 8, 9, 10, 11, 12}))).join(QLatin1String("; ")),
                 QString());
    }

    void cleanup()
    {
        // The window goes before the folder. Left to the destructor, the reverse order of the
        // members would drop dir first.
        form.reset();
        dir.reset();
    }

    void exports_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bytes>("expected");  // the target afterwards
        QTest::addColumn<QString>("shown");   // the error box's text
        const bytes raw{7, 8, 9, 10, 11, 12};
        // The listing has 7 and 11, the bytes at offsets 0 and 4, then three zeros, although the
        // end part stops after six bytes. A 0xFF left over from the longer file would change those
        // zeros.
        const bytes listing = text("7\r\n11\t0\t0\t0\t\r\n");
        const bytes old = text("old");
        QTest::newRow("raw") << false << "write" << raw << "";
        QTest::newRow("raw, no extension typed") << false << "write bare" << raw << "";
        QTest::newRow("raw over a file") << false << "replace" << raw << "";
        QTest::newRow("raw, cancel") << false << "cancel" << old << "";
        // The expected bytes of this row are not compared; exports checks the error text instead.
        QTest::newRow("raw, disk full") << false << "full" << bytes{} << "Disk full.";
        QTest::newRow("filtered") << true << "write" << listing << "";
        QTest::newRow("filtered, no extension typed") << true << "write bare" << listing << "";
        QTest::newRow("filtered over a file") << true << "replace" << listing << "";
        QTest::newRow("filtered, cancel") << true << "cancel" << old << "";
        QTest::newRow("filtered, disk full") << true << "full" << bytes{} << "Disk full.";
    }

    void exports()
    {
        QFETCH(bool, filtered);
        QFETCH(QString, action);
        QFETCH(bytes, expected);
        QFETCH(QString, shown);
        const std::filesystem::path target = *dir / "end.txt";
        if (action == QLatin1String("replace") || action == QLatin1String("cancel"))
            writefile(target, text("old"));
        // Writes to /dev/full fail for lack of space. The link makes the name exist, so the dialog
        // asks before replacing it.
        if (action == QLatin1String("full"))
            std::filesystem::create_symlink("/dev/full", target);
        const QString before = view(*form);
        // This must be a copy: the editor's document compared with itself afterwards would prove
        // nothing.
        const auto document = std::make_unique<ds1t>(form->editor.document());

        QStringList filters;
        QString error;
        modals m;
        if (action == QLatin1String("cancel")) {
            m.cancel([&](QFileDialog* d) { filters = d->nameFilters(); });
        } else {
            const QString typed = QString::fromStdString(target);
            // Chopping 4 characters takes off ".txt", so "end" is typed and the dialog has to add
            // the extension.
            m.type(action == QLatin1String("write bare") ? typed.chopped(4) : typed);
            // In these two cases the name is already taken, so an answer to the replace question
            // has to be ready.
            if (action == QLatin1String("replace") || action == QLatin1String("full"))
                m.press(QMessageBox::Yes);
            if (action == QLatin1String("full"))
                m.error(&error);
        }
        QCOMPARE(click(filtered ? *form->Button3 : *form->Button2, m).join(QLatin1String("; ")), QString());

        if (action == QLatin1String("cancel"))
            QCOMPARE(filters, QStringList{QStringLiteral("txt (*.txt)")});
        QCOMPARE(error, shown);
        // The link is not read back, because /dev/full delivers zeros without end.
        if (action != QLatin1String("full"))
            QVERIFY(readfile(target) == expected);
        QCOMPARE(view(*form), before);
        QVERIFY(samecells(form->editor.document(), *document));
        // Six is the length of the short end part; 100 would mean the first file's length had
        // survived.
        QCOMPARE(form->editor.document().endlen(), 6);
    }
};

QTEST_MAIN(exporttest)
#include "exporttest.moc"
