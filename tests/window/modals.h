// Answers the modal dialogs, message boxes and menus that an action opens,
// one step per modal window in the order they appear, as a user would:
// typing into the real file dialog, reading and pressing the real message
// box, reading the real menu and choosing with the keys.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class modals {
public:
    // The next modal window must be a file dialog: type path and accept.
    modals& type(const QString& path)
    {
        steps_.push_back([path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog)
                return false;
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // typing goes to the focused name box of the active dialog
            dialog->activateWindow();
            if (!QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, 5000))
                qWarning("the file dialog did not become active");
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, path);
            if (edit->completer() && edit->completer()->popup())
                edit->completer()->popup()->hide();
            auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QAbstractButton* accept = box->button(
                dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
            QTest::mouseClick(accept, Qt::LeftButton);
            return true;
        });
        return *this;
    }

    // The next modal window must be a file dialog: look at it, then cancel.
    modals& cancel(std::function<void(QFileDialog*)> look = {})
    {
        steps_.push_back([look](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog)
                return false;
            if (look)
                look(dialog);
            auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return true;
        });
        return *this;
    }

    // The next modal window must be a message box: keep it, press button.
    modals& press(QMessageBox::StandardButton button, std::function<void(QMessageBox*)> look = {})
    {
        steps_.push_back([button, look](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->button(button))
                return false;
            if (look)
                look(box);
            QTest::mouseClick(box->button(button), Qt::LeftButton);
            return true;
        });
        return *this;
    }

    // The next modal window must be a dialog of the program's own (not a file
    // dialog or a message box) titled title: act on it, as a user would.
    modals& dialog(const QString& title, std::function<void(QDialog*)> act)
    {
        steps_.push_back([title, act](QWidget* w) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || qobject_cast<QFileDialog*>(w) || qobject_cast<QMessageBox*>(w) ||
                dialog->windowTitle() != title)
                return false;
            act(dialog);
            return true;
        });
        return *this;
    }

    // An error box: its title, icon, buttons and text, then OK.
    modals& error(QString* text)
    {
        return press(QMessageBox::Ok, [text](QMessageBox* box) {
            const bool errorbox = box->windowTitle() == QLatin1String("ds1grid") &&
                                  box->icon() == QMessageBox::Critical && box->buttons().size() == 1;
            *text = errorbox ? box->text() : QStringLiteral("not the error box: ") + box->text();
        });
    }

    // The next modal window must be a popup menu: its entries go to entries
    // as they read (without the "&" that marks a mnemonic; "-" for a line,
    // " (off)" after a greyed entry's text, " (on)" after a checked one's)
    // and its place on the screen to at; then the entry whose text starts
    // with choose is chosen with the arrow keys and Enter, or with choose
    // empty the menu is closed with Escape.
    modals& menu(QStringList* entries, const QString& choose, QPoint* at = nullptr)
    {
        steps_.push_back([entries, choose, at](QWidget* w) {
            auto* menu = qobject_cast<QMenu*>(w);
            if (!menu)
                return false;
            QAction* target = nullptr;
            for (QAction* a : menu->actions()) {
                QString entry = a->isSeparator() ? QStringLiteral("-") : entrytext(a);
                if (!choose.isEmpty() && !a->isSeparator() && entry.startsWith(choose))
                    target = a;
                if (!a->isSeparator() && !a->isEnabled())
                    entry += QLatin1String(" (off)");
                if (a->isChecked())
                    entry += QLatin1String(" (on)");
                *entries << entry;
            }
            if (at)
                *at = menu->pos();
            for (int i = 0; target && i < menu->actions().size() && menu->activeAction() != target; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            if (!target || menu->activeAction() != target) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return choose.isEmpty();
            }
            QTest::keyClick(menu, Qt::Key_Return);
            return true;
        });
        return *this;
    }

    // Runs the action; reports through failures() what went otherwise.
    void run(const std::function<void()>& action)
    {
        auto running = std::make_shared<bool>(true);
        poll(running);
        action();
        *running = false;
        while (!steps_.empty()) {
            failures_ << QStringLiteral("a modal window did not appear");
            steps_.pop_front();
        }
    }

    QStringList failures() const { return failures_; }

    // A menu entry as it reads: its text and, after a tab, its key as the
    // menu shows it ("Zoom in\tCtrl++").
    static QString entrytext(const QAction* action)
    {
        const QString key = action->shortcut().toString(QKeySequence::NativeText);
        return readable(action->text()) + (key.isEmpty() ? QString() : QLatin1Char('\t') + key);
    }

    // A menu entry's text as it reads: "&x" shows x, "&&" shows "&".
    static QString readable(const QString& text)
    {
        QString shown;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && i + 1 < text.size())
                ++i;
            shown += text[i];
        }
        return shown;
    }

private:
    // Each poll is a timer of its own, so that polls run inside the modal
    // loops that a step opens.
    void poll(std::shared_ptr<bool> running)
    {
        QTimer::singleShot(15, [this, running] {
            if (!*running)
                return;
            poll(running);
            QWidget* w = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!w)
                w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || busy_.contains(w))
                return;
            busy_ << w;
            const bool done = !steps_.empty() && [&] {
                auto step = steps_.front();
                steps_.pop_front();
                return step(w);
            }();
            if (!done) {
                auto* box = qobject_cast<QMessageBox*>(w);
                failures_ << QStringLiteral("unexpected %1: %2")
                                 .arg(QLatin1String(w->metaObject()->className()),
                                      box ? box->text() : w->windowTitle());
                if (auto* dialog = qobject_cast<QDialog*>(w))
                    dialog->reject();
                else if (w->isVisible())
                    w->close();
            }
            busy_.removeOne(w);
        });
    }

    std::deque<std::function<bool(QWidget*)>> steps_;
    QList<QWidget*> busy_;
    QStringList failures_;
};
