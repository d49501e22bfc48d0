#pragma once
// The scroll area a command's form sits in inside its docking pane: the form keeps the size it
// needs and scrolls, both ways, in a pane smaller than that; in a larger pane it takes the room.
// Tab scrolls it only as far as the control reached in it needs (a grid: its cursor cell or its
// titles), never for a control of another pane; it is no Tab stop itself.

#include <QScrollArea>

class VCadPaneScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit VCadPaneScroll(QWidget* parent);
    // The whole form, not the few lines a scroll area asks for by default.
    QSize sizeHint() const override;

protected:
    bool focusNextPrevChild(bool next) override;
};
