#pragma once
// A correction value shown twice in its dialog: a scroll bar over -range..range (its position the
// value's whole part plus range) and a number box. The bar moves the whole part and keeps a typed
// fraction; the box takes its value, clamped to the range, when it loses the focus.

#include <functional>

class QScrollBar;
class QWidget;
class VEdit;

class VImgValueBar {
public:
    // digits 0 takes whole numbers. changed runs after every change the user makes.
    void Init(QScrollBar* bar, VEdit* edit, int range, int digits, std::function<double()> get,
              std::function<void(double)> set, std::function<void()> changed);
    // Shows the value as it stands.
    void Show();
    QScrollBar* Bar() const { return m_bar; }
    VEdit* Edit() const { return m_edit; }

private:
    void Moved(int position);
    void Left();

    QScrollBar* m_bar = nullptr;
    VEdit* m_edit = nullptr;
    int m_range = 0;
    int m_digits = 0;
    bool m_filling = false;
    std::function<double()> m_get;
    std::function<void(double)> m_set;
    std::function<void()> m_changed;
};

class VDocMgr;
// A correction dialog's message to the top command of the manager's view.
void VImgDlgSend(VDocMgr* manager, unsigned code);
