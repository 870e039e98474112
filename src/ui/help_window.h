#pragma once
// The guide in a window of its own: the Russian user's guide (Markdown,
// installed with the program) shown with its pictures, the list of its
// sections beside it, and a search field above. Links inside the guide move
// to their section; links to the web open in the browser.

#include <QString>
#include <QWidget>

class Dialogs;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(const QString& guide_file, QWidget* parent = nullptr);

  // The guide's sections as the contents list shows them.
  QStringList Contents() const;
  // Moves to the section whose heading is `title` (as in Contents()).
  bool ShowSection(const QString& title);
  // Finds `text` after the selection (before it when `backward`), going
  // round the guide once; false, and a line saying so, when it is nowhere.
  bool Find(const QString& text, bool backward = false);
  QTextBrowser* Browser() const { return browser_; }

 private:
  void FillContents();
  void FollowLink(const QUrl& url);
  void ScrollToBlock(int block_number);

  QTextBrowser* browser_;
  QTreeWidget* contents_;
  QLineEdit* search_;
  QLabel* found_;
};

// The guide installed with the program (beside it in a build): its file,
// or empty when it is missing.
QString GuideFile();

// The guide's window, made on first use and brought to the front after
// that; the error box says so when the guide is missing. A window opened
// from a modal dialog belongs to it, so that it takes the mouse and keys.
void ShowGuide(Dialogs& dialogs, QWidget* parent);
