#pragma once
// "Открыть базу…": Qt's file dialog over the bases. A base is chosen by
// either of its two files or by its folder; a folder that holds a base shows
// the base's name beside its own, so a base is recognised before it is
// opened, and its files are never hidden.

#include <QFileDialog>
#include <QString>

class BaseChooser : public QFileDialog {
  Q_OBJECT

 public:
  BaseChooser(QWidget* parent, const QString& title, const QString& start);
  // What was chosen: one of a base's files, or a folder that holds a base.
  QString Chosen() const;
  // A folder that holds a base is chosen rather than entered.
  void accept() override;

 private:
  QString chosen_;
};

// The two files of a base, as the file dialogs' filter.
QString BaseFilesFilter();
