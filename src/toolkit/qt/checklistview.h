// The check list's widget on Qt (tchecklist.cpp), for the back end's
// screen readers' part (checklistaccess.cpp).
#pragma once

#include <QAbstractScrollArea>

#include "tchecklist.h"

class checklistview : public QAbstractScrollArea {
public:
    checklistview(TCheckList& list, QWidget* parent);

    TCheckList& list() { return list_; }
    const TCheckList& list() const { return list_; }
    // The scroll bar from the state, and a repaint; screen readers told of
    // the changes once the handlers have run.
    void sync();
    void invalidate();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TCheckList& list_;
    bool syncing_ = false;   // the scroll bar is being set from the state
    bool tellsdue_ = false;  // screen readers are to be told of changes
};
