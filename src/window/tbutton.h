// A push button with its OnClick event.
#pragma once

#include <QPushButton>

#include <functional>

#include "tapplication.h"

class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent) : QPushButton(parent)
    {
        // OnClick is read at each click, so it can be set or replaced later; while it is empty,
        // Handle does nothing.
        connect(this, &QPushButton::clicked, this, [this] { Application.Handle(OnClick); });
    }

    QString Caption() const { return text(); }
    void Caption(const QString& caption) { setText(caption); }

    std::function<void()> OnClick;
};
