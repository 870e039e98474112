/*
 * Builds the start dialog: a list of recent bases with an Open button, buttons for another folder,
 * a new base and the sample, a guide button and Quit. Each choice ends in Choose, or in TakeFolder
 * from outside, which fills choice_ and accepts the dialog. Quit and closing the window reject it
 * and leave choice_ as it was. The guide only emits GuideRequested and leaves the window open.
 */
#include "ui/start_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/screen_fit.h"

StartWindow::StartWindow(const QList<RecentBase>& recent, QWidget* parent)
    : QDialog(parent), recent_(recent) {
  setObjectName(QStringLiteral("StartWindow"));
  setWindowTitle(tr("Квирлон — выбор базы знаний"));
  setAccessibleName(windowTitle());
  auto* layout = new QVBoxLayout(this);

  // The heading's mnemonic, set through its buddy below, moves focus to the list when there are
  // bases.
  auto* heading = new QLabel(recent.isEmpty() ? tr("Баз знаний, открытых раньше, нет. Откройте базу в "
                                                   "папке, создайте новую или начните с примера.")
                                              : tr("&Недавние базы знаний:"),
                             this);
  heading->setTextFormat(Qt::PlainText);
  heading->setWordWrap(true);
  layout->addWidget(heading);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("RecentList"));
  list_->setAccessibleName(tr("недавние базы знаний"));
  heading->setBuddy(list_);
  for (const RecentBase& base : recent) {
    const QString name = base.name.isEmpty() ? tr("(без имени)") : tr("«%1»").arg(base.name);
    // Each row shows the name and the folder with native separators, while the tooltip shows the
    // folder as stored. Rows follow recent_'s order, which Choose relies on to map a row to its
    // base.
    auto* item =
        new QListWidgetItem(name + QStringLiteral(" — ") + QDir::toNativeSeparators(base.folder), list_);
    item->setToolTip(base.folder);
  }
  // With no recent bases the list is hidden and only the heading's advice shows.
  list_->setVisible(!recent.isEmpty());
  layout->addWidget(list_);

  auto* buttons = new QDialogButtonBox(this);
  open_recent_ = buttons->addButton(tr("&Открыть"), QDialogButtonBox::AcceptRole);
  open_recent_->setObjectName(QStringLiteral("OpenRecentButton"));
  // The three other ways share one loop. Each button's kind is copied into its lambda, because the
  // table is gone once the constructor returns.
  const struct {
    const char* name;
    QString text;
    StartChoice::Kind kind;
  } kWays[] = {
      {"OpenFolderButton", tr("Открыть &базу…"), StartChoice::Kind::kOpen},
      {"NewBaseButton", tr("Новая б&аза…"), StartChoice::Kind::kNew},
      {"SampleButton", tr("&Пример"), StartChoice::Kind::kSample},
  };
  QPushButton* sample = nullptr;
  for (const auto& way : kWays) {
    QPushButton* button = buttons->addButton(way.text, QDialogButtonBox::ActionRole);
    button->setObjectName(QString::fromLatin1(way.name));
    // The table always holds kSample, so sample is set before the first start makes it the default
    // button.
    if (way.kind == StartChoice::Kind::kSample) sample = button;
    const StartChoice::Kind kind = way.kind;
    connect(button, &QPushButton::clicked, this, [this, kind] { Choose(kind); });
  }
  QPushButton* guide = buttons->addButton(tr("Р&уководство"), QDialogButtonBox::HelpRole);
  guide->setObjectName(QStringLiteral("GuideButton"));
  // Not the default button's way: the guide leaves the choice open.
  guide->setAutoDefault(false);
  connect(guide, &QPushButton::clicked, this, &StartWindow::GuideRequested);
  // F1 does what the guide button does: it emits the signal and leaves the choice open.
  auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
  connect(f1, &QShortcut::activated, this, &StartWindow::GuideRequested);
  QPushButton* quit = buttons->addButton(tr("В&ыход"), QDialogButtonBox::RejectRole);
  quit->setObjectName(QStringLiteral("QuitButton"));
  connect(open_recent_, &QPushButton::clicked, this, [this] { Choose(StartChoice::Kind::kRecent); });
  connect(quit, &QPushButton::clicked, this, &QDialog::reject);
  // Activating a row (double-click or Enter) opens it as the Open button does.
  connect(list_, &QListWidget::itemActivated, this, [this] { Choose(StartChoice::Kind::kRecent); });
  layout->addWidget(buttons);

  // Without recent bases the Open button is both disabled and hidden, so neither a click nor Enter
  // reaches Choose(kRecent).
  open_recent_->setEnabled(!recent.isEmpty());
  open_recent_->setVisible(!recent.isEmpty());
  if (!recent.isEmpty()) {
    open_recent_->setDefault(true);
    // Row 0 is made current so that Enter opens a base at once.
    list_->setCurrentRow(0);
    list_->setFocus();
  } else {
    // The first start: Enter opens the sample, the quickest way to see the program work.
    sample->setDefault(true);
    sample->setFocus();
  }
  // The window is shorter without the list: 120 instead of 320 pixels, both cut to the screen.
  ResizeToFit(this, QSize(560, recent.isEmpty() ? 120 : 320));
}

// Overrides any choice in progress. accept() ends the dialog's exec, so the caller reads this
// folder from Choice().
void StartWindow::TakeFolder(const QString& folder) {
  choice_.kind = StartChoice::Kind::kFolder;
  choice_.folder = folder;
  accept();
}

void StartWindow::Choose(StartChoice::Kind kind) {
  choice_.kind = kind;
  if (kind == StartChoice::Kind::kRecent) {
    const int row = list_->currentRow();
    // With no current row, or one past recent_, the window stays open and the user can choose
    // again.
    if (row < 0 || row >= recent_.size()) return;
    choice_.folder = recent_[row].folder;
  }
  accept();
}
