#pragma once
// A window as the system's code passes it around: a handle on the Qt widget that shows it.
// Windows of the system derive from a Qt widget class and from CWnd, and attach themselves.

class QWidget;

// A window handle is the widget itself.
using HWND = QWidget*;

class CWnd {
public:
    explicit CWnd(QWidget* widget = nullptr) : m_widget(widget) {}
    virtual ~CWnd() = default;
    QWidget* GetWidget() const { return m_widget; }
    HWND GetSafeHwnd() const { return m_widget; }
    void Attach(QWidget* widget) { m_widget = widget; }
    bool IsWindow() const { return m_widget != nullptr; }

private:
    QWidget* m_widget;
};
