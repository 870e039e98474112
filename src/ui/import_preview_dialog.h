#pragma once
// The import's preview: the rows of a table file as the base table will get
// them, the header row apart, and the choices that change them (the header,
// the questions, append or replace, a CSV file's encoding and separator).
// What the rows are for each choice is the ImportPreview's to say.

#include <QDialog>

#include "ui/import_preview.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class ImportPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ImportPreviewDialog(ImportPreview& preview, QWidget* parent = nullptr);

  // The choices as they now stand, every one given.
  ImportOptions Options() const;
  const ImportPreviewState& State() const { return state_; }

 private:
  // Shows the preview for the choices the controls now hold.
  void Update();
  void ShowState();

  ImportPreview& preview_;
  ImportPreviewState state_;
  QComboBox* encoding_;
  QComboBox* separator_;
  QLabel* found_;
  QCheckBox* header_;
  QLabel* guess_;
  QLabel* header_caption_;
  QTableWidget* header_cells_;
  QCheckBox* questions_;
  QLabel* questions_reason_;
  QRadioButton* append_;
  QRadioButton* replace_;
  QTableWidget* rows_;
  QPlainTextEdit* refusals_;
  QLabel* summary_;
  QPushButton* import_;
};
