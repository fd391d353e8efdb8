// A scroll bar used as a number selector: Min, Max, Position and OnChange.
#pragma once

#include <QScrollBar>

#include <functional>

class TScrollBar : public QScrollBar {
public:
    explicit TScrollBar(QWidget* parent);

    int Min() const { return minimum(); }
    void Min(int min) { setMinimum(min); }
    // Keeps Position inside Min to Max; a position moved so fires OnChange.
    int Max() const { return maximum(); }
    void Max(int max) { setMaximum(max); }
    int Position() const { return value(); }
    void Position(int position) { setValue(position); }

    // Fires once for every actual change of Position, by the user or by the
    // program; assign it once the window is built.
    std::function<void()> OnChange;
};
