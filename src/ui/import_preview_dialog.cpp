/*
 * A modal dialog for choosing import options and seeing their effect. It holds a reference to an
 * ImportPreview, asks it for a state built from default options, and ShowState redraws every
 * widget from that state. Each change to the encoding, separator, header, questions or replace
 * choice calls Update. Update turns the widgets back into ImportOptions through Options, asks the
 * preview again and redraws. Signals are blocked while redrawing, so filling in the widgets never
 * triggers another Update. Refused cells are tinted and carry their reason.
 */
#include "ui/import_preview_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "storage/kb_record.h"
#include "ui/dialogs.h"
#include "ui/screen_fit.h"

namespace {

// Cell also forces black text on this light background, so refused cells stay readable whatever
// the palette's text colour is.
const QColor kRefusedBackground(255, 214, 214);

QStringList ColumnTitles() {
  // One name column followed by attribute columns numbered from 1. With a kFieldCount of 6, the
  // titles are the name and №1 to №5.
  QStringList titles{ImportPreviewDialog::tr("имя")};
  for (int k = 1; k < static_cast<int>(storage::kFieldCount); ++k)
    titles << ImportPreviewDialog::tr("атрибут №%1").arg(k);
  return titles;
}

QTableWidget* MakeTable(const QString& name, QWidget* parent) {
  // Both tables share these columns, so each header cell sits above the matching row cells.
  // Stretch mode fills the width, and turning off word wrap keeps each row one line high.
  auto* table = new QTableWidget(0, static_cast<int>(storage::kFieldCount), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(ColumnTitles());
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->setWordWrap(false);
  return table;
}

// A cell of a preview table: refused ones coloured, with the reason as
// their tooltip and for assistive technology.
QTableWidgetItem* Cell(const QString& text, const QString& refused) {
  auto* item = new QTableWidgetItem(text);
  // An empty reason means the cell is accepted and gets a plain item.
  if (!refused.isEmpty()) {
    item->setBackground(kRefusedBackground);
    item->setForeground(Qt::black);
    item->setToolTip(refused);
    item->setData(Qt::AccessibleDescriptionRole, refused);
  }
  return item;
}

}  // namespace

ImportPreviewDialog::ImportPreviewDialog(ImportPreview& preview, QWidget* parent)
    : QDialog(parent), preview_(preview) {
  setObjectName(QStringLiteral("ImportPreviewDialog"));
  setWindowTitle(tr("Импорт из таблицы «%1»").arg(preview.FileName()));
  setAccessibleName(windowTitle());
  auto* layout = new QVBoxLayout(this);

  // A CSV file's encoding and separator, as found and changeable.
  auto* csv_row = new QHBoxLayout;
  auto* encoding_label = new QLabel(tr("&Кодировка:"), this);
  encoding_ = new QComboBox(this);
  encoding_->setObjectName(QStringLiteral("EncodingBox"));
  // The item data is what Options reads back with toBool. ShowState picks index 1 for
  // Windows-1251, so this item order must stay as it is.
  encoding_->addItem(QStringLiteral("UTF-8"), false);
  encoding_->addItem(QStringLiteral("Windows-1251"), true);
  encoding_label->setBuddy(encoding_);
  encoding_->setAccessibleName(tr("Кодировка"));
  auto* separator_label = new QLabel(tr("&Разделитель:"), this);
  separator_ = new QComboBox(this);
  separator_->setObjectName(QStringLiteral("SeparatorBox"));
  // The data of each separator item is the character itself, which both findData in ShowState and
  // toChar in Options rely on.
  separator_->addItem(tr("точка с запятой ( ; )"), QChar(u';'));
  separator_->addItem(tr("запятая ( , )"), QChar(u','));
  separator_->addItem(tr("табуляция"), QChar(u'\t'));
  separator_label->setBuddy(separator_);
  separator_->setAccessibleName(tr("Разделитель"));
  found_ = new QLabel(this);
  found_->setObjectName(QStringLiteral("FoundLabel"));
  csv_row->addWidget(encoding_label);
  csv_row->addWidget(encoding_);
  csv_row->addSpacing(12);
  csv_row->addWidget(separator_label);
  csv_row->addWidget(separator_);
  csv_row->addSpacing(12);
  csv_row->addWidget(found_, 1);
  // The CSV widgets share one named container, so ShowState can hide all of them for a non-CSV
  // file by finding it by name.
  auto* csv_box = new QWidget(this);
  csv_box->setObjectName(QStringLiteral("CsvChoices"));
  csv_box->setLayout(csv_row);
  csv_row->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(csv_box);

  header_ = new QCheckBox(tr("&Первая строка — заголовок"), this);
  header_->setObjectName(QStringLiteral("HeaderBox"));
  guess_ = new QLabel(this);
  guess_->setObjectName(QStringLiteral("GuessLabel"));
  guess_->setWordWrap(true);
  guess_->setTextFormat(Qt::PlainText);
  layout->addWidget(header_);
  layout->addWidget(guess_);

  header_caption_ = new QLabel(tr("Заголовок файла:"), this);
  header_cells_ = MakeTable(QStringLiteral("HeaderCells"), this);
  header_cells_->setAccessibleName(tr("Заголовок файла"));
  header_cells_->setRowCount(1);
  header_cells_->verticalHeader()->hide();
  header_cells_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The fixed height is the header row plus one data row plus 4 pixels of slack; with its single
  // row, the table never needs a vertical scroll bar.
  header_cells_->setFixedHeight(header_cells_->horizontalHeader()->sizeHint().height() +
                                header_cells_->verticalHeader()->defaultSectionSize() + 4);
  header_caption_->setBuddy(header_cells_);
  layout->addWidget(header_caption_);
  layout->addWidget(header_cells_);

  auto* questions_row = new QHBoxLayout;
  questions_ = new QCheckBox(tr("Взять &вопросы из заголовка"), this);
  questions_->setObjectName(QStringLiteral("QuestionsBox"));
  questions_reason_ = new QLabel(this);
  questions_reason_->setObjectName(QStringLiteral("QuestionsReason"));
  questions_reason_->setWordWrap(true);
  questions_reason_->setTextFormat(Qt::PlainText);
  questions_row->addWidget(questions_);
  questions_row->addWidget(questions_reason_, 1);
  layout->addLayout(questions_row);

  auto* mode_row = new QHBoxLayout;
  append_ = new QRadioButton(tr("&Добавить в конец таблицы"), this);
  append_->setObjectName(QStringLiteral("AppendButton"));
  replace_ = new QRadioButton(tr("&Заменить объекты таблицы"), this);
  replace_->setObjectName(QStringLiteral("ReplaceButton"));
  // The two radio buttons share a parent and are auto-exclusive, so watching `replace_` alone is
  // enough to catch every switch.
  append_->setChecked(true);
  mode_row->addWidget(append_);
  mode_row->addWidget(replace_);
  mode_row->addStretch(1);
  layout->addLayout(mode_row);

  auto* rows_caption = new QLabel(tr("Строки, как их получит таблица:"), this);
  rows_ = MakeTable(QStringLiteral("PreviewRows"), this);
  rows_->setAccessibleName(tr("Строки, как их получит таблица"));
  rows_caption->setBuddy(rows_);
  layout->addWidget(rows_caption);
  layout->addWidget(rows_, 1);

  refusals_ = new QPlainTextEdit(this);
  refusals_->setObjectName(QStringLiteral("RefusalsText"));
  refusals_->setReadOnly(true);
  refusals_->setAccessibleName(tr("Не принято"));
  // The height is capped at four text lines plus 12 pixels; longer refusal lists scroll.
  refusals_->setMaximumHeight(4 * fontMetrics().lineSpacing() + 12);
  layout->addWidget(refusals_);

  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("SummaryLabel"));
  summary_->setWordWrap(true);
  summary_->setTextFormat(Qt::PlainText);
  layout->addWidget(summary_);

  auto* buttons = new QDialogButtonBox(this);
  import_ = buttons->addButton(tr("&Импортировать"), QDialogButtonBox::AcceptRole);
  import_->setObjectName(QStringLiteral("ImportButton"));
  buttons->addButton(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // In default options every optional is empty, so the first state uses the header, encoding and
  // separator the preview found or guessed; replace and questions start as false.
  state_ = preview_.Show(ImportOptions{});
  ShowState();
  // The signals are connected only after the first fill, so building the dialog never calls
  // Update.
  for (QComboBox* box : {encoding_, separator_})
    connect(box, &QComboBox::currentIndexChanged, this, &ImportPreviewDialog::Update);
  // The explicit initializer_list is needed because QCheckBox* and QRadioButton* differ, and a
  // bare braced list could not deduce one element type.
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{header_, questions_, replace_})
    connect(button, &QAbstractButton::toggled, this, &ImportPreviewDialog::Update);
  ResizeToFit(this, QSize(920, 560));
}

ImportOptions ImportPreviewDialog::Options() const {
  ImportOptions options;
  options.replace = replace_->isChecked();
  // A checked but greyed questions box counts as unchecked.
  options.questions = questions_->isChecked() && questions_->isEnabled();
  // The header is always passed once the box has shown a state, so later previews keep that choice
  // instead of guessing again.
  options.header = header_->isChecked();
  // `state_.csv` comes from the latest preview. For other files the encoding and separator stay
  // empty.
  if (state_.csv) {
    options.cp1251 = encoding_->currentData().toBool();
    options.separator = separator_->currentData().toChar();
  }
  return options;
}

void ImportPreviewDialog::Update() {
  // The preview may override the choices, for example by greying out the questions box, and
  // ShowState writes back whatever it returns, so the widgets always match the state the preview
  // settled on.
  state_ = preview_.Show(Options());
  ShowState();
}

void ImportPreviewDialog::ShowState() {
  // Without these blockers, which last until the method returns, setCurrentIndex and setChecked
  // would emit the connected signals and call Update, which would call ShowState again from inside
  // itself.
  const QSignalBlocker blocks[] = {QSignalBlocker(encoding_), QSignalBlocker(separator_),
                                   QSignalBlocker(header_),   QSignalBlocker(questions_),
                                   QSignalBlocker(replace_),  QSignalBlocker(append_)};
  findChild<QWidget*>(QStringLiteral("CsvChoices"))->setVisible(state_.csv);
  encoding_->setCurrentIndex(state_.cp1251 ? 1 : 0);
  // findData returns -1 for a separator missing from the list, and qMax turns that into index 0,
  // the semicolon, so the box is never left empty.
  separator_->setCurrentIndex(qMax(0, separator_->findData(state_.separator)));
  found_->setText(state_.found);
  header_->setChecked(state_.header);
  guess_->setText(state_.guess);
  header_caption_->setVisible(state_.header);
  header_cells_->setVisible(state_.header);
  for (int c = 0; c < header_cells_->columnCount(); ++c)
    header_cells_->setItem(0, c, Cell(state_.header_cells.value(c), state_.header_refused.value(c)));
  questions_->setChecked(state_.questions);
  questions_->setEnabled(state_.questions_enabled);
  questions_reason_->setText(state_.questions_reason);
  questions_reason_->setVisible(!state_.questions_reason.isEmpty());
  questions_->setAccessibleDescription(state_.questions_reason);
  replace_->setChecked(state_.replace);
  // An auto-exclusive button that is checked ignores setChecked(false), so when replace is false
  // it is checking `append_` that clears `replace_`.
  append_->setChecked(!state_.replace);

  // Setting the row count drops any rows beyond the new count, and the loop rewrites every
  // remaining row.
  rows_->setRowCount(static_cast<int>(state_.rows.size()));
  for (int r = 0; r < rows_->rowCount(); ++r) {
    const auto& row = state_.rows[r];
    // The vertical header shows the object number from the preview (for example "№12") rather than
    // the row's index.
    rows_->setVerticalHeaderItem(r, new QTableWidgetItem(tr("№%1").arg(row.object)));
    for (int c = 0; c < rows_->columnCount(); ++c)
      rows_->setItem(r, c, Cell(row.cells.value(c), row.refused.value(c)));
  }
  // A "Не принято:" heading comes first, then one refusal per line; an empty list clears the box
  // and hides it.
  refusals_->setPlainText(
      state_.refusals.isEmpty() ? QString() : tr("Не принято:") + u'\n' + state_.refusals.join(u'\n'));
  refusals_->setVisible(!state_.refusals.isEmpty());
  summary_->setText(state_.summary);
  import_->setEnabled(state_.can_import);
}
