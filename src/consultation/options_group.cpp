#include "consultation/options_group.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "inference/options.h"

OptionsGroup::OptionsGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  // Without options the group itself is the Tab stop; with options its one
  // stop is an option (see UpdateTabStop).
  setFocusPolicy(Qt::TabFocus);
  connect(group_, &QButtonGroup::idToggled, this, &OptionsGroup::OnToggled);
}

void OptionsGroup::OnToggled(int index, bool checked) {
  if (!checked || index == selected_) return;
  selected_ = index;
  UpdateTabStop();
  emit Chosen(index);
}

// The options are one stop in the window's Tab chain: only the selected
// option (the first one when none is) takes the focus on Tab, and the arrow
// keys move between options. While an option has the focus, Qt's buttons
// make that one the stop; when the focus leaves the group it goes back to
// the selected one.
void OptionsGroup::UpdateTabStop() {
  setFocusPolicy(buttons_.isEmpty() ? Qt::TabFocus : Qt::NoFocus);
  const int entry = selected_ >= 0 ? selected_ : 0;
  for (int i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setFocusPolicy(i == entry ? Qt::StrongFocus : Qt::ClickFocus);
}

bool OptionsGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const QWidget* now = QApplication::focusWidget();
    const bool inside = std::any_of(buttons_.cbegin(), buttons_.cend(),
                                    [now](const QRadioButton* b) { return b == now; });
    if (!inside) UpdateTabStop();
  }
  return QGroupBox::eventFilter(watched, event);
}

void OptionsGroup::Clear() {
  const QSignalBlocker blocker(group_);
  // The list is emptied before any option goes: deleting the option that
  // holds the focus sends a FocusOut into eventFilter, which must not meet
  // options already deleted. The focus stays in the group.
  const QList<QRadioButton*> old = std::exchange(buttons_, {});
  texts_.clear();
  selected_ = -1;
  const bool had_focus =
      std::any_of(old.cbegin(), old.cend(), [](const QRadioButton* b) { return b->hasFocus(); });
  UpdateTabStop();
  if (had_focus && isVisible()) setFocus(Qt::OtherFocusReason);
  for (QRadioButton* button : old) {
    button->removeEventFilter(this);
    group_->removeButton(button);
    delete button;
  }
}

void OptionsGroup::Append(const QString& text) {
  auto* button = new QRadioButton(text, this);
  // A text cut to fit its column is still read whole by assistive technology.
  button->setAccessibleName(text);
  button->installEventFilter(this);
  group_->addButton(button, static_cast<int>(buttons_.size()));
  // A new widget joins the end of the window's Tab chain; the options belong
  // right after the group, before whatever followed it in the layout.
  QWidget* previous = buttons_.isEmpty() ? static_cast<QWidget*>(this) : buttons_.last();
  setFocusPolicy(Qt::TabFocus);  // setTabOrder passes over widgets without focus
  button->setFocusPolicy(Qt::StrongFocus);
  QWidget::setTabOrder(previous, button);
  buttons_.append(button);
  texts_.append(text);
  UpdateTabStop();
  Relayout();
  button->setVisible(true);
  // The group kept the focus while its options were rebuilt: the first
  // new option takes it back.
  if (hasFocus() && buttons_.size() == 1) button->setFocus(Qt::OtherFocusReason);
}

QString OptionsGroup::ItemText(int index) const { return texts_.value(index); }

void OptionsGroup::SetItemIndex(int index) {
  if (index == selected_) return;
  if (index >= 0 && index < Count()) {
    buttons_[index]->setChecked(true);  // raises Chosen through OnToggled
    return;
  }
  if (index == -1) {
    const QSignalBlocker blocker(group_);
    group_->setExclusive(false);
    if (QRadioButton* checked = buttons_.value(selected_)) checked->setChecked(false);
    group_->setExclusive(true);
    selected_ = -1;
    UpdateTabStop();
  }
}

void OptionsGroup::SetColumns(int columns) {
  columns = std::clamp(columns, 1, 16);
  if (columns == columns_) return;
  columns_ = columns;
  Relayout();
}

void OptionsGroup::focusInEvent(QFocusEvent* event) {
  QRadioButton* target = buttons_.value(selected_, buttons_.value(0));
  if (target) {
    target->setFocus(event->reason());
    return;
  }
  QGroupBox::focusInEvent(event);
}

void OptionsGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  Relayout();
}

// An option too long for its column shows its start and "…", and the whole
// text as its tooltip; one that fits shows all of it.
void OptionsGroup::FitText(QRadioButton* button, const QString& text, int width) {
  const QFontMetrics metrics = button->fontMetrics();
  // The circle and the gap before the caption.
  const int indicator = button->sizeHint().width() - metrics.horizontalAdvance(button->text());
  const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(width - indicator, 0));
  if (button->text() != shown) button->setText(shown);
  button->setToolTip(shown == text ? QString() : text);
}

// The area under the caption is split into equal cells, one per row of the
// tallest column; each option sits at the left of its cell, centred in height.
void OptionsGroup::Relayout() {
  const int count = Count();
  if (count == 0) return;
  const QRect area = contentsRect().adjusted(8, 2, -4, -4);
  const int rows = inference::RowCount(count, columns_);
  const int cell_width = area.width() / columns_;
  const int cell_height = std::max(area.height() / std::max(rows, 1), 1);
  for (int i = 0; i < count; ++i) {
    const auto cell = inference::OptionCell(i, count, columns_);
    QRadioButton* button = buttons_[i];
    FitText(button, texts_[i], cell_width - 4);
    // A radio button reacts only over its circle and caption: size it to them.
    const QSize hint = button->sizeHint();
    const int height = std::min(hint.height(), cell_height);
    button->setGeometry(area.left() + cell.column * cell_width,
                        area.top() + cell.row * cell_height + (cell_height - height) / 2,
                        std::min(hint.width(), cell_width - 4), height);
  }
}
