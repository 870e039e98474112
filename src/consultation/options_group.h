#pragma once
// The options group: a framed, captioned single-choice list laid out in 1..16
// columns that fill top to bottom, then left to right.
//
// An option whose text does not fit its column shows it cut with "…", the
// whole text in its tooltip and as its accessible name.
//
// Clearing raises no event. Selecting another option, by a click or from
// code, raises Chosen at once; selecting -1 or the option already selected,
// or clicking the selected option, raises nothing.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class OptionsGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit OptionsGroup(QWidget* parent = nullptr);

  void Clear();
  void Append(const QString& text);
  int Count() const { return static_cast<int>(buttons_.size()); }
  QString ItemText(int index) const;
  int ItemIndex() const { return selected_; }
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  QRadioButton* Button(int index) const { return buttons_.value(index); }

 signals:
  void Chosen(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Relayout();
  static void FitText(QRadioButton* button, const QString& text, int width);
  void UpdateTabStop();
  void OnToggled(int index, bool checked);

  QButtonGroup* group_;
  QList<QRadioButton*> buttons_;
  QStringList texts_;  // whole, as appended; a button may show less
  int selected_ = -1;
  int columns_ = 1;
};
