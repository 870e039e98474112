/*
 * Shows the Markdown guide in a top-level window with a contents tree and a search row. The
 * constructor loads the file into a GuideBrowser, which shrinks wide pictures as they load.
 * FillContents then turns the document's heading blocks into tree items that store block numbers.
 * Tree clicks, ShowSection and in-guide links all end in ScrollToBlock. Find searches from the
 * browser's cursor and wraps once, and reports a miss in `found_`, which any edit of the search
 * text clears. GuideFile picks the first existing guide among several folders. ShowGuide keeps a
 * single window in a static QPointer and rebuilds it when the modal owner changes.
 */
#include "ui/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/dialogs.h"
#include "ui/screen_fit.h"
#include "ui/translations.h"

namespace {

// The guide in the interface's language: the Russian one under a locale
// without a language, whose texts are Russian too.
QString GuideName() {
  // Only kEnglish selects the English file; every other installed language, including none, gets
  // the Russian file name.
  return InstalledLanguage() == UiLanguage::kEnglish ? QStringLiteral("guide.md")
                                                     : QStringLiteral("руководство.md");
}

// Screenshots wider than this are shown smaller, so that the text beside
// the contents list needs no sideways scrolling on a small screen.
constexpr int kWidestPicture = 600;

// The guide as its pictures fit the window.
class GuideBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override {
    // The base loader runs first. Only image resources it returns as raw bytes are decoded and
    // narrowed; everything else passes through unchanged.
    QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::ImageResource || resource.typeId() != QMetaType::QByteArray)
      return resource;
    QImage picture;
    // Bytes that do not decode as an image are returned as they came, leaving them to the
    // browser's own handling.
    if (!picture.loadFromData(resource.toByteArray())) return resource;
    // Scaling keeps the aspect ratio: a 1200×800 screenshot becomes 600×400, while a
    // 500-pixel-wide one keeps its size.
    if (picture.width() > kWidestPicture)
      picture = picture.scaledToWidth(kWidestPicture, Qt::SmoothTransformation);
    return picture;
  }
};

// The anchor a Markdown heading has on the web (GitHub's rule), which the
// guide's own links use: lower case, blanks as hyphens, punctuation gone.
QString Anchor(const QString& heading) {
  QString anchor;
  // Lower case comes first, then each character is kept, hyphenated or dropped. For example,
  // "Import, CSV files" gives "import-csv-files": the comma vanishes and each space becomes a
  // hyphen. Two spaces give two hyphens, and other blanks such as tabs are dropped. Non-Latin
  // letters are kept, since isLetterOrNumber accepts them.
  for (const QChar c : heading.toLower()) {
    if (c.isLetterOrNumber() || c == u'-' || c == u'_') {
      anchor += c;
    } else if (c == u' ') {
      anchor += u'-';
    }
  }
  return anchor;
}

}  // namespace

HelpWindow::HelpWindow(const QString& guide_file, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(tr("Руководство пользователя — Квирлон"));
  setAccessibleName(windowTitle());
  // Closing destroys the window. The QPointer in ShowGuide then reads null, so the next call
  // builds a fresh window.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  auto* search_row = new QHBoxLayout;
  auto* search_label = new QLabel(tr("&Найти:"), this);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("SearchField"));
  search_->setAccessibleName(tr("найти в руководстве"));
  search_->setClearButtonEnabled(true);
  search_label->setBuddy(search_);
  auto* next = new QPushButton(tr("&Далее"), this);
  next->setObjectName(QStringLiteral("FindNextButton"));
  auto* previous = new QPushButton(tr("&Ранее"), this);
  previous->setObjectName(QStringLiteral("FindPreviousButton"));
  found_ = new QLabel(this);
  found_->setObjectName(QStringLiteral("FoundLine"));
  found_->setTextFormat(Qt::PlainText);
  search_row->addWidget(search_label);
  search_row->addWidget(search_, 1);
  search_row->addWidget(next);
  search_row->addWidget(previous);
  search_row->addWidget(found_, 1);
  layout->addLayout(search_row);

  auto* splitter = new QSplitter(this);
  contents_ = new QTreeWidget(splitter);
  contents_->setObjectName(QStringLiteral("ContentsList"));
  contents_->setAccessibleName(tr("содержание"));
  contents_->setHeaderHidden(true);
  contents_->setColumnCount(1);
  browser_ = new GuideBrowser(splitter);
  browser_->setObjectName(QStringLiteral("GuideText"));
  browser_->setAccessibleName(tr("руководство"));
  // With link opening off, the browser never navigates by itself; every click reaches FollowLink
  // through anchorClicked.
  browser_->setOpenLinks(false);
  splitter->addWidget(contents_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({230, 670});
  layout->addWidget(splitter, 1);

  // The guide must be loaded before FillContents, which reads the heading blocks of the current
  // document; in the other order the contents list would stay empty.
  browser_->setSource(QUrl::fromLocalFile(guide_file), QTextDocument::MarkdownResource);
  FillContents();

  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
  // Keyboard activation and a single click both scroll to the block number that FillContents
  // stored under Qt::UserRole.
  connect(contents_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ScrollToBlock(item->data(0, Qt::UserRole).toInt()); });
  connect(contents_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ScrollToBlock(item->data(0, Qt::UserRole).toInt()); });
  // The Shift state is read when Enter arrives, so Enter searches forward and Shift+Enter searches
  // backward.
  connect(search_, &QLineEdit::returnPressed, this,
          [this] { Find(search_->text(), QApplication::keyboardModifiers() & Qt::ShiftModifier); });
  connect(next, &QPushButton::clicked, this, [this] { Find(search_->text()); });
  connect(previous, &QPushButton::clicked, this, [this] { Find(search_->text(), true); });
  // Any edit clears the "not found" line, so it never describes an earlier search.
  connect(search_, &QLineEdit::textChanged, found_, &QLabel::clear);
  auto* to_search = new QShortcut(QKeySequence::Find, this);
  connect(to_search, &QShortcut::activated, this, [this] {
    search_->setFocus(Qt::ShortcutFocusReason);
    search_->selectAll();
  });
  auto* find_next = new QShortcut(QKeySequence::FindNext, this);
  connect(find_next, &QShortcut::activated, this, [this] { Find(search_->text()); });
  auto* find_previous = new QShortcut(QKeySequence::FindPrevious, this);
  connect(find_previous, &QShortcut::activated, this, [this] { Find(search_->text(), true); });
  auto* close_window = new QShortcut(QKeySequence::Close, this);
  connect(close_window, &QShortcut::activated, this, &QWidget::close);

  ResizeToFit(this, QSize(940, 680));
  browser_->setFocus();
}

void HelpWindow::FillContents() {
  contents_->clear();
  // `parents[level]` holds the last item seen at heading levels 1–3; index 0 is unused. A heading
  // hangs under the nearest shallower level still set. For example, H1 A, H3 B, H2 C, H3 D gives B
  // and C under A, and D under C. Deeper slots are reset after each heading, so a later H3 never
  // attaches to an H2 from an earlier section.
  QTreeWidgetItem* parents[4] = {};
  for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    // Plain text blocks report level 0 and are skipped; headings deeper than 3 are left out of the
    // tree.
    if (level < 1 || level > 3) continue;
    QTreeWidgetItem* parent = nullptr;
    for (int above = level - 1; above >= 1 && !parent; --above) parent = parents[above];
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
    item->setText(0, block.text());
    // Storing the block number keeps two headings with the same text apart when scrolling.
    item->setData(0, Qt::UserRole, block.blockNumber());
    parents[level] = item;
    for (int below = level + 1; below <= 3; ++below) parents[below] = nullptr;
  }
  contents_->expandAll();
}

QStringList HelpWindow::Contents() const {
  QStringList titles;
  // The iterator walks the tree in pre-order, so the titles come in the guide's order, each parent
  // before its children.
  for (QTreeWidgetItemIterator it(contents_); *it; ++it) titles << (*it)->text(0);
  return titles;
}

bool HelpWindow::ShowSection(const QString& title) {
  // When two headings share a title, the first one wins. With no match the view is left as it was
  // and the method returns false.
  for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
    if ((*it)->text(0) != title) continue;
    contents_->setCurrentItem(*it);
    ScrollToBlock((*it)->data(0, Qt::UserRole).toInt());
    return true;
  }
  return false;
}

void HelpWindow::ScrollToBlock(int block_number) {
  const QTextBlock block = browser_->document()->findBlockByNumber(block_number);
  // A block number outside the document does nothing.
  if (!block.isValid()) return;
  // Moving the cursor first makes a following Find start from this section.
  browser_->setTextCursor(QTextCursor(block));
  const QRectF where = browser_->document()->documentLayout()->blockBoundingRect(block);
  // The block's top is in document coordinates, which the scroll bar value uses, so the heading is
  // brought to the top of the view as far as the scroll range allows.
  browser_->verticalScrollBar()->setValue(static_cast<int>(where.top()));
}

void HelpWindow::FollowLink(const QUrl& url) {
  // A section of the guide, named as on the web.
  if (url.hasFragment() && (url.isRelative() || url.matches(browser_->source(), QUrl::RemoveFragment))) {
    // The fragment is fully decoded, so percent-encoded non-Latin heading letters compare equal to
    // Anchor's plain text.
    const QString wanted = url.fragment(QUrl::FullyDecoded);
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
      // Headings of every level are searched, including those deeper than the contents tree shows.
      if (block.blockFormat().headingLevel() > 0 && Anchor(block.text()) == wanted) {
        ScrollToBlock(block.blockNumber());
        return;
      }
    }
    // An internal fragment that matches no heading does nothing; it is never handed to the
    // desktop.
    return;
  }
  // Anything else (the web, the sample's page beside the guide) in the
  // program the desktop opens it with.
  QDesktopServices::openUrl(url.isRelative() ? browser_->source().resolved(url) : url);
}

bool HelpWindow::Find(const QString& text, bool backward) {
  found_->clear();
  // An empty search returns false without touching the cursor or the message line.
  if (text.isEmpty()) return false;
  const QTextDocument::FindFlags flags =
      backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (browser_->find(text, flags)) return true;
  // Round the guide once: from its other end.
  const QTextCursor before = browser_->textCursor();
  QTextCursor from(browser_->document());
  // Forward searches restart from the start of the guide, backward ones from its end, so each
  // search covers the whole guide once.
  from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
  browser_->setTextCursor(from);
  if (browser_->find(text, flags)) return true;
  browser_->setTextCursor(before);
  found_->setText(tr("Не найдено: «%1»").arg(text));
  return false;
}

QString GuideFile() {
  const QString here = QCoreApplication::applicationDirPath();
  // The first folder in this list that holds the guide wins: first the installed share folder next
  // to the executable's prefix, then every generic data location in Qt's order, then the build
  // tree.
  QStringList folders{here + QStringLiteral("/../share/kvirlon/help")};
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << data + QStringLiteral("/kvirlon/help");
  // The build tree: the guide is copied beside the program's build.
  folders << here + QStringLiteral("/../../share/kvirlon/help");
  for (const QString& folder : folders) {
    const QFileInfo guide(folder + u'/' + GuideName());
    // The canonical path resolves ".." and symbolic links, giving the browser an absolute source
    // that FollowLink can compare links against.
    if (guide.isFile()) return guide.canonicalFilePath();
  }
  return QString();
}

void ShowGuide(Dialogs& dialogs, QWidget* parent) {
  // The static QPointer survives between calls and becomes null when the window is deleted.
  static QPointer<HelpWindow> shown;
  QWidget* modal = QApplication::activeModalWidget();
  // The window belongs to the modal dialog it was opened from, or to none.
  if (shown && shown->parentWidget() != modal) delete shown.data();
  if (!shown) {
    const QString guide = GuideFile();
    // When no guide is found, the error box goes through `dialogs` and no window is made; `shown`
    // stays null, so the next call searches the folders again.
    if (guide.isEmpty()) {
      ShowErrorBox(dialogs, parent,
                   QCoreApplication::translate(
                       "HelpWindow", "Руководство не найдено: программа установлена не полностью"));
      return;
    }
    // `parent` is used only for the error box; the window's owner is the active modal widget,
    // which may be null.
    shown = new HelpWindow(guide, modal);
  }
  shown->show();
  shown->raise();
  shown->activateWindow();
}
