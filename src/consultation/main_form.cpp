#include "consultation/main_form.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOption>
#include <QWindow>

#include "ui/dialogs.h"
#include "ui/screen_fit.h"
#include "ui/widget_text.h"
#include "inference/options.h"
#include "storage/operations.h"
#include "ui_main_form.h"

namespace {

// Shown by the link label and used as its target.
const QString kLinkTarget = QStringLiteral("kvirlon.example.org");

// A check box reacts to the mouse, and tells assistive technology its place,
// over its box and caption only; with a caption drawn narrow that is less
// than the control. This style makes the whole control count, as laid out.
//
// The style's own icons (the menu bar's and the toolbar's extension arrows,
// the boxes' symbols) are made when first drawn: the base style reads each
// from a file whose format Qt finds by asking every image plugin it has,
// which loads them all, a cost at every start for an arrow seldom shown.
class WholeControlClickStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override {
    if (element == SE_CheckBoxClickRect) return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
  }
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    // An option may change the icon: made now, but for the toolbar's
    // extension arrows, whose option and widget only give the direction,
    // which is the application's here.
    const bool arrow =
        icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
    if (option && !arrow) return QProxyStyle::standardIcon(icon, option, widget);
    return QIcon(new LaterIcon(this, icon));
  }

 private:
  // The base style's icon, asked for on first use.
  class LaterIcon : public QIconEngine {
   public:
    LaterIcon(const WholeControlClickStyle* style, StandardPixmap icon) : style_(style), icon_(icon) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
      Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
      return Real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
      return Real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
      return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
      return Real().availableSizes(mode, state);
    }
    bool isNull() override { return Real().isNull(); }
    QString key() const override { return QStringLiteral("kvirlon-later"); }
    QIconEngine* clone() const override { return new LaterIcon(*this); }

   private:
    const QIcon& Real() {
      if (!made_) {
        real_ = style_->QProxyStyle::standardIcon(icon_, nullptr, nullptr);
        made_ = true;
      }
      return real_;
    }

    const WholeControlClickStyle* style_;
    StandardPixmap icon_;
    QIcon real_;
    bool made_ = false;
  };
};

}  // namespace

void TForm1::UseProgramStyle() {
  static bool set = false;
  if (set) return;
  set = true;
  QApplication::setStyle(new WholeControlClickStyle);
}

TForm1::TForm1(storage::KnowledgeBase& base, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui(new Ui::TForm1),
      base_(base),
      dialogs_(dialogs) {
  // Check boxes answer the mouse, and tell assistive technology their place,
  // over their whole control; one style for the program, set before any
  // control is made.
  UseProgramStyle();
  ui->setupUi(this);
  setFixedSize(559, 488);
  move(221, 171);
  // On a screen too small for that place, as near to it as the screen allows.
  MoveOntoScreen(this);
  QPalette window_palette = palette();
  window_palette.setColor(QPalette::Window, Qt::white);
  setPalette(window_palette);
  setAutoFillBackground(true);

  // The banners: the title large and bold, the credits on silver.
  QFont title_font = ui->Label2->font();
  title_font.setPixelSize(27);
  title_font.setBold(true);
  ui->Label2->setFont(title_font);
  QFont credits_font = ui->Label3->font();
  credits_font.setPixelSize(16);
  ui->Label3->setFont(credits_font);
  ui->Label3->setText(tr("оболочка экспертных систем"));
  for (QLabel* banner : {ui->Label2, ui->Label3}) {
    QPalette p = banner->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::Highlight));
    banner->setPalette(p);
  }
  QPalette silver = ui->Label3->palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  ui->Label3->setPalette(silver);
  QPalette panel = ui->Panel1->palette();
  panel.setColor(QPalette::Window, panel.color(QPalette::Button));
  ui->Panel1->setPalette(panel);
  ui->Panel1->setLineWidth(1);

  // The detail switch's caption must fit between its box and the window's
  // edge: letters a little closer, then a little smaller, in the window's own
  // typeface (a condensed face would be one more font file to load).
  QFont narrow = ui->CheckBox1->font();
  const int room = width() - ui->CheckBox1->x() - 22;
  const QString caption = ui->CheckBox1->text();
  for (int step = 0; step < 16 && QFontMetrics(narrow).horizontalAdvance(caption) > room; ++step) {
    if (narrow.letterSpacing() > -0.6) {
      narrow.setLetterSpacing(QFont::AbsoluteSpacing, narrow.letterSpacing() - 0.2);
    } else {
      narrow.setPointSizeF(narrow.pointSizeF() - 0.25);
    }
  }
  if (narrow != ui->CheckBox1->font()) ui->CheckBox1->setFont(narrow);
  // Until the first activation decides, the options group stays hidden:
  // drawing its frame would load the style's images for nothing.
  ui->RadioGroup1->hide();

  ui->LinkLabel1->setText(kLinkTarget);
  ui->LinkLabel1->SetTarget(kLinkTarget);
  for (QLabel* label : findChildren<QLabel*>()) label->adjustSize();
  // The counter reads from the left edge; the link ends before the editor button.
  ui->LinkLabel1->move(ui->Button6->x() - 8 - ui->LinkLabel1->width(), 0);

  // The objects listed so far are gone with a reload.
  base_.ObjectsReloaded = [this] { ClearPane(); };

  const auto wire = [this](QPushButton* button, void (TForm1::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { Guard(handler); });
  };
  wire(ui->Button1, &TForm1::Button1Click);
  wire(ui->Button2, &TForm1::Button2Click);
  wire(ui->Button3, &TForm1::Button3Click);
  wire(ui->Button4, &TForm1::Button4Click);
  wire(ui->Button5, &TForm1::Button5Click);
  wire(ui->Button6, &TForm1::Button6Click);
  connect(ui->RadioGroup1, &OptionsGroup::Chosen, this,
          [this](int index) { RunHandler(dialogs_, this, [&] { RadioGroup1Click(index); }); });
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &TForm1::OnFocusWindowChanged);
  auto* table = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
  connect(table, &QShortcut::activated, this, &TForm1::TableRequested);
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, this, &TForm1::OpenBaseRequested);
}

TForm1::~TForm1() {
  base_.ObjectsReloaded = nullptr;
  delete ui;
}

void TForm1::ReturnFromEditor() {
  raise();
  activateWindow();
}

void TForm1::EndConsultation() {
  if (ui->Button2->isEnabled()) return;  // none under way
  for (QPushButton* b : {ui->Button1, ui->Button3, ui->Button4, ui->Button5}) b->setEnabled(false);
  FinishConsultation([] {});
}

void TForm1::FinishConsultation(const std::function<void()>& before_reset) {
  if (ui->Button2->isEnabled()) return;
  ui->Button2->setEnabled(true);
  const bool save = dialogs_.Prompt(this, tr("Тест завершен. Сохранить результат?"));
  const std::string text = PaneText();
  const ResultSummary summary = Summary();
  QuestionNo = 0;
  base_.ClosePending();
  before_reset();
  ResetConsultation();
  if (save) SaveResult(dialogs_, this, text, summary);
}

void TForm1::ActivateNow() { Guard(&TForm1::FormActivate); }

void TForm1::Guard(void (TForm1::*handler)()) {
  RunHandler(dialogs_, this, [&] { (this->*handler)(); });
}

// The activation runs when this window becomes active and the last of the
// program's non-modal windows to hold the focus before it was another one, or
// none. Modal boxes and the save dialog are passed over, and so are other
// programs (the focus leaves the program entirely).
void TForm1::OnFocusWindowChanged(QWindow* window) {
  if (window == nullptr) return;
  if (window->type() == Qt::Popup || window->type() == Qt::ToolTip) return;
  if (window->modality() != Qt::NonModal) return;
  if (window != windowHandle()) {
    last_focus_ = LastFocus::kOther;
    return;
  }
  const bool activate = last_focus_ != LastFocus::kMain;
  last_focus_ = LastFocus::kMain;
  if (activate && !activating_) {
    // Run once the activation itself is fully handled, so that the boxes the
    // handler may open do not nest inside it.
    QMetaObject::invokeMethod(
        this, [this] { Guard(&TForm1::FormActivate); }, Qt::QueuedConnection);
  }
}

ResultSummary TForm1::Summary() const {
  ResultSummary summary{base_.QuestionSet.BaseName().Text(), {}};
  for (int k = 1; k <= std::min(answered_, 5); ++k)
    summary.answers.emplace_back(base_.QuestionSet.Question(k).Text(),
                                 Answer[static_cast<std::size_t>(k)]);
  return summary;
}

std::string TForm1::PaneText() const {
  std::string text;
  for (const auto& line : pane_lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TForm1::AppendLine(const std::string& line) {
  pane_lines_.push_back(line);
  ui->Memo1->appendPlainText(ToUi(line));
  Memo1Change();
}

void TForm1::ClearPane() {
  pane_lines_.clear();
  ui->Memo1->clear();
}

void TForm1::SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

void TForm1::ShowEditor() { emit EditorRequested(); }

void TForm1::Memo1Change() {
  ui->Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ui->Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ui->Memo1->moveCursor(QTextCursor::Start);
  ui->Memo1->ensureCursorVisible();
}

void TForm1::ResetConsultation() {
  QuestionNo = 0;
  answered_ = 0;
  ui->RadioGroup1->Clear();
  ui->RadioGroup1->hide();
  ui->Label2->show();
  ui->Label3->show();
  ui->Button2->setEnabled(true);
  for (QPushButton* b : {ui->Button5, ui->Button1, ui->Button3, ui->Button4}) b->setEnabled(false);
  SetLabel(ui->Label1, QString());
  ClearPane();
}

void TForm1::BuildOptions(int k, const std::string& question_text) {
  storage::ConnectBase(base_);
  const auto values = inference::AttributeValues(base_, k, base_.ObjectCount);

  ui->RadioGroup1->Clear();
  ui->Button5->setEnabled(ui->RadioGroup1->ItemIndex() != -1);
  answered_ = std::min(answered_, k - 1);

  OptionList = inference::DistinctSorted(values);
  OptionCount = static_cast<int>(OptionList.size());
  for (const auto& option : OptionList) {
    if (!option.empty()) ui->RadioGroup1->Append(ToUi(option));
  }
  ui->RadioGroup1->setTitle(ToUi(question_text));
  SetLabel(ui->Label1, tr("( %1 вопрос из 5)").arg(k));
  ui->RadioGroup1->SetColumns(inference::ColumnCount(OptionCount - 1));
  base_.ClosePending();
}

void TForm1::RadioGroup1Click(int index) {
  ui->Button5->setEnabled(true);
  if (QuestionNo < 1 || QuestionNo > 5) return;
  const int k = QuestionNo;
  const std::size_t entry = static_cast<std::size_t>(index) + 1;
  const std::string chosen = entry < OptionList.size() ? OptionList[entry] : std::string();
  base_.ReloadObjects();
  bool matched = false;
  Answer[static_cast<std::size_t>(k)] = chosen;
  answered_ = k;
  for (int slot = 1; slot <= base_.WorkCount; ++slot) {
    if (inference::Matches(base_.ObjectTable[static_cast<std::size_t>(slot)], Answer, k, chosen)) {
      ListObject(slot);
      matched = true;
    }
  }
  if (k >= 2) ReportNoMatch(matched);
  base_.ClosePending();
}

void TForm1::ListObject(int slot) {
  const bool detailed = ui->CheckBox1->isChecked();
  for (const auto& line :
       inference::ListingLines(base_.ObjectTable[static_cast<std::size_t>(slot)], detailed))
    AppendLine(line);
}

void TForm1::ReportNoMatch(bool matched) {
  if (matched) return;
  ClearPane();
  AppendLine(inference::NoMatchLine());
}

void TForm1::Button2Click() {
  emit EditorHideRequested();
  ui->Label2->hide();
  ui->Label3->hide();
  ui->RadioGroup1->show();
  for (QPushButton* b : {ui->Button1, ui->Button3, ui->Button4, ui->Button5}) b->setEnabled(true);
  ui->Button2->setEnabled(false);
  QuestionNo = 1;
  BuildOptions(1, base_.QuestionSet.Question(1).Text());
  ui->Button5->setEnabled(ui->RadioGroup1->ItemIndex() != -1);
}

void TForm1::Button5Click() {
  const int n = ++QuestionNo;
  if (n >= 2 && n <= 5) BuildOptions(n, base_.QuestionSet.Question(n).Text());
  ui->Button1->setEnabled(true);
  if (n >= 6 && dialogs_.Prompt(this, tr("Тест завершен. Сохранить результат и начать заново?"))) {
    const std::string text = PaneText();
    const ResultSummary summary = Summary();
    ResetConsultation();
    SaveResult(dialogs_, this, text, summary);
  }
}

void TForm1::Button1Click() {
  if (QuestionNo <= 0) {
    QuestionNo = 1;
    ui->Button1->setEnabled(false);
    return;
  }
  const int j = --QuestionNo;
  if (j < 1 || j > 5) return;
  BuildOptions(j, base_.QuestionSet.Question(j).Text());
  const std::string& answer = Answer[static_cast<std::size_t>(j)];
  for (int option = 0; option + 1 < OptionCount; ++option) {
    if (OptionList[static_cast<std::size_t>(option) + 1] == answer) {
      ui->RadioGroup1->SetItemIndex(option);  // runs the matching for question j
      break;
    }
  }
}

void TForm1::Button3Click() {
  const std::string text = PaneText();
  const ResultSummary summary = Summary();
  ResetConsultation();
  if (dialogs_.Prompt(this, tr("Тест завершен. Сохранить результат?")))
    SaveResult(dialogs_, this, text, summary);
}

void TForm1::Button4Click() { SaveResult(dialogs_, this, PaneText(), Summary()); }

void TForm1::Button6Click() {
  for (QPushButton* b : {ui->Button1, ui->Button3, ui->Button4, ui->Button5}) b->setEnabled(false);
  FinishConsultation([this] {
    storage::ConnectBase(base_);
    emit EditorFieldsRequested(base_.QuestionSet);
  });
  ShowEditor();
  storage::ConnectBase(base_);
  emit EditorStatusRequested();
}

void TForm1::FormActivate() {
  activating_ = true;
  bool editor_shown = false;
  struct Done {
    TForm1* form;
    ~Done() { form->activating_ = false; }
  } done{this};

  base_.ClosePending();
  told_before_ = told_;
  told_.clear();
  // A change another program left unfinished is finished first (or what it
  // left is removed); what cannot be done now waits for the next activation.
  const storage::Status recovered = storage::RecoverBase();

  // A base file that is a link, a device or a FIFO, or a base half changed
  // by a change that cannot be finished now, is not read: nothing to
  // consult, and nothing offered to be made in its place.
  if (const storage::Status unreadable = storage::MayReadBase(); !unreadable.ok()) {
    TellOnce(tr("База не открыта: %1").arg(QString::fromStdString(unreadable.ToString())));
    storage::ForgetBase(base_);
    ui->Button2->setEnabled(false);
    setWindowTitle(tr("Подключена база знаний: \"%1\"").arg(QString()));
    ClearPane();
    ui->Button1->setEnabled(false);
    ui->Button4->setEnabled(false);
    ui->RadioGroup1->hide();
    emit Activated();
    return;
  }
  // It can be finished later, by a program that may write the folder: until
  // then the base is read as it was before the change.
  if (!recovered.ok() && !recovered.IsBusy() && storage::FindLeftovers().journal)
    TellOnce(tr("Прерванное изменение базы не завершено: %1. Пока его не завершит программа, "
                "которой разрешена запись в папку, база открыта такой, какой была до него.")
                 .arg(QString::fromStdString(recovered.ToString())));

  if (storage::ProbeObjectsFile(base_).ok()) {
    ui->Button2->setEnabled(true);
  } else {
    ui->Button2->setEnabled(false);
    ShowEditor();
    editor_shown = true;
  }

  if (storage::ProbeQuestionsFile(base_).ok()) {
    ui->Button2->setEnabled(true);
  } else if (const storage::Status refused = storage::MayChangeBase(); !refused.ok()) {
    // Nothing can be made here: no offer to make it.
    dialogs_.Message(
        this, tr("Файл базы вопросов не найден. %1").arg(QString::fromStdString(refused.ToString())));
  } else if (dialogs_.Prompt(this, tr("Файл базы вопросов не найден.Создать новую базу вопросов?"))) {
    // Objects already stored are kept: only a missing objects file is made.
    if (storage::CreateMissingBase(base_).ok()) {
      ui->Button2->setEnabled(true);
    } else {
      dialogs_.Message(this, tr("Ошибка создания файла БД."));
    }
  }

  if (ui->Button2->isEnabled()) {
    ui->Button3->setEnabled(false);
    ui->Button5->setEnabled(false);
  }

  storage::ConnectBase(base_);
  setWindowTitle(tr("Подключена база знаний: \"%1\"").arg(ToUi(base_.QuestionSet.BaseName().Text())));
  ClearPane();
  ui->Button1->setEnabled(false);
  ui->Button4->setEnabled(false);
  ui->RadioGroup1->hide();
  TellLeftOutRecords();

  // The editor shown above ends up as the active window.
  if (editor_shown) ShowEditor();
  emit Activated();
}

void TForm1::TellOnce(const QString& text) {
  if (text != told_before_) dialogs_.Message(this, text);
  told_ = text;
}

void TForm1::TellLeftOutRecords() {
  if (base_.LeftOutRecords <= 0) {
    told_left_out_.reset();
    return;
  }
  const auto stamp = storage::ObjectsFileStamp();
  if (!stamp || stamp == told_left_out_) return;
  told_left_out_ = stamp;
  dialogs_.Message(this, tr("В файле базы объектов больше 30 записей: используются только первые 30 "
                            "объектов, остальные (%1) пропущены.")
                             .arg(base_.LeftOutRecords));
}

void TForm1::closeEvent(QCloseEvent* event) {
  Guard(&TForm1::FormClose);
  QWidget::closeEvent(event);
  if (event->isAccepted() && closing_ends_program_) QCoreApplication::quit();
}

void TForm1::FormClose() { base_.ClosePending(); }
