#pragma once
// The objects of the base as a table: one row per object in file order
// (numbered by the vertical header), the name, the five attributes, as
// information the question after which the consultation lists the object
// alone, and the object's picture as a thumbnail. A row's picture is the
// file of the pictures' folder its name finds (as read with the base), or
// one given or taken away since, which the next save writes. Texts stay
// Windows-1251 bytes in the rows; the model shows them as Unicode.
//
// The model changes only through the Apply* functions, which the undo
// commands call. A text typed into a cell is checked and handed on as
// FieldEdited; whoever owns the undo stack makes it a command.

#include <QAbstractTableModel>
#include <QByteArray>
#include <QImage>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/kb_record.h"
#include "storage/picture_files.h"

class ObjectsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The row's number is its vertical header (1 for the first object).
  enum Column { kFirstField = 0, kAloneAfter = 6, kPicture = 7, kColumnCount = 8 };
  static int ColumnOf(int field) { return kFirstField + field; }
  static int FieldOf(int column) { return column - kFirstField; }

  // A picture given to an object or taken from it, not yet saved.
  struct PictureEdit {
    QByteArray jpeg;   // what the save writes; empty: the picture goes
    QImage image;      // what `jpeg` shows, at most kPreviewSide
    QImage thumbnail;  // at most kThumbnailSide
  };
  // A picture given (`jpeg` as stored, `image` what it shows), or taken away.
  static std::shared_ptr<const PictureEdit> GivenPicture(const QByteArray& jpeg, const QImage& image);
  static std::shared_ptr<const PictureEdit> NoPicture();

  struct Row {
    storage::ObjectRecord record{};
    std::array<bool, storage::kFieldCount> changed{};
    // A reason per field that cannot be stored as it is (empty: none).
    std::array<QString, storage::kFieldCount> refused{};
    // Nothing: the picture is the file its name finds.
    std::shared_ptr<const PictureEdit> picture{};
    // The object's row as read (-1: added since). Its picture files are
    // those of its name as read: a renamed object keeps its picture, which
    // the save renames with it.
    int read_row = -1;
  };

  // The side of the larger preview; the thumbnails are made from it.
  static constexpr int kPreviewSide = 360;
  static constexpr int kThumbnailSide = 48;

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
  // The picture files as read with the base; what was shown of them before
  // is forgotten.
  void SetFilePictures(const std::vector<storage::PictureFile>& files);
  const std::vector<storage::PictureFile>& FilePictures() const { return files_; }
  // The files of the pictures' folder that belong to `row` (by its name as
  // read, or as it now stands when it was added since), the one shown
  // first.
  std::vector<std::size_t> FilesOf(int row) const;
  // `row` was renamed since the read so that its picture files must be
  // renamed too.
  bool Renamed(int row) const;
  // What `row` shows as its picture (at most kPreviewSide): the edit's, or
  // the first file's; null when it has none or it cannot be read, which
  // PictureProblem then tells (a sentence naming the file).
  QImage Picture(int row) const;
  QString PictureProblem(int row) const;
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
  void ApplyPicture(int row, std::shared_ptr<const PictureEdit> picture);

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
  std::vector<storage::PictureFile> files_;
  std::vector<storage::ObjectRecord> read_;
  // Each file's picture as read (null: its problem), read when first shown.
  struct Shown {
    QImage image;
    QImage thumbnail;
    QString problem;
  };
  const Shown* FileShown(int row) const;
  mutable std::map<std::string, Shown> shown_;
};
