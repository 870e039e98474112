#pragma once
// The objects of the base as a table: one row per object in file order
// (numbered by the vertical header), the name, the five attributes and, as information, the
// question after which the consultation lists the object alone. Texts stay
// Windows-1251 bytes in the rows; the model shows them as Unicode.
//
// The model changes only through the Apply* functions, which the undo
// commands call. A text typed into a cell is checked and handed on as
// FieldEdited; whoever owns the undo stack makes it a command.

#include <QAbstractTableModel>
#include <QByteArray>
#include <array>
#include <string>
#include <vector>

#include "storage/kb_record.h"

class ObjectsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The row's number is its vertical header (1 for the first object).
  enum Column { kFirstField = 0, kAloneAfter = 6, kColumnCount = 7 };
  static int ColumnOf(int field) { return kFirstField + field; }
  static int FieldOf(int column) { return column - kFirstField; }

  struct Row {
    storage::ObjectRecord record{};
    std::array<bool, storage::kFieldCount> changed{};
    // A reason per field that cannot be stored as it is (empty: none).
    std::array<QString, storage::kFieldCount> refused{};
  };

  explicit ObjectsModel(QObject* parent = nullptr);

  // Shows `records` as read from the file: nothing marked as changed.
  void Load(const std::vector<storage::ObjectRecord>& records, const storage::KbRecord& questions);
  std::vector<storage::ObjectRecord> Records() const;
  const std::vector<Row>& Rows() const { return rows_; }
  std::string Field(int row, int field) const;
  // Drops every change mark (after a save).
  void ClearMarks();
  void SetAloneAfter(const std::vector<int>& alone_after);
  // No cell can be typed into (a base that can only be read).
  void SetReadOnly(bool read_only);
  // The questions (the headers' texts); `changed` marks them for the save.
  const storage::KbRecord& Questions() const { return questions_; }
  bool QuestionsChanged() const { return questions_changed_; }
  void ApplyQuestions(const storage::KbRecord& questions, bool changed);

  // The changes the undo commands make and take back.
  void ApplyField(int row, int field, const std::string& bytes, bool changed, const QString& refused);
  void ApplyRow(int row, const Row& value);
  void ApplyInsert(int row, const std::vector<Row>& rows);
  void ApplyRemove(int row, int count);
  void ApplyMove(int from, int to);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Text typed into a cell: refused (with Refused) when empty or not in the
  // code page; otherwise handed on as FieldEdited. The text the cell already
  // shows changes nothing, so its bytes stay as they are.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // A typed text was refused; `reason` says why.
  void Refused(const QString& reason);
  // A cell's new text, as Windows-1251 bytes, to be made a change.
  void FieldEdited(int row, int field, const QByteArray& bytes);
  // The base name or a question changed (ApplyQuestions).
  void QuestionsApplied();

 private:
  std::vector<Row> rows_;
  storage::KbRecord questions_{};
  bool questions_changed_ = false;
  std::vector<int> alone_after_;
  bool read_only_ = false;
};
