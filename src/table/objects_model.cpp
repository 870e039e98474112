/*
 * Serves the objects table to a Qt view: one row per object, a column per field, and two extra
 * columns, one for the picture and one for the question after which the consultation shows that
 * object alone. Each row keeps its record, per-field "changed" and "refused" marks, its index in
 * the records as read, and an optional pending picture edit. An edit from the view does not change
 * a row: setData only emits FieldEdited or Refused. The Apply* methods are what change rows, and
 * they emit the matching model signals. For pictures, a pending edit always wins; otherwise the
 * row shows the file matched to the record as it was read, decoded once and kept until
 * SetFilePictures replaces the files.
 */
#include "table/objects_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "pictures/picture_image.h"
#include "ui/widget_text.h"

namespace {

const QColor kChangedColour(255, 243, 176);  // light yellow: changed, not saved
const QColor kRefusedColour(255, 200, 200);  // light red: cannot be saved so

}  // namespace

ObjectsModel::ObjectsModel(QObject* parent) : QAbstractTableModel(parent) {}

// Keeps the JPEG bytes as given, with two fitted copies for the preview and the table cell. The
// result is a shared const edit, so any number of owners can hold the same one.
std::shared_ptr<const ObjectsModel::PictureEdit> ObjectsModel::GivenPicture(const QByteArray& jpeg,
                                                                            const QImage& image) {
  auto edit = std::make_shared<PictureEdit>();
  edit->jpeg = jpeg;
  edit->image = pictures::Fitted(image, kPreviewSide);
  edit->thumbnail = pictures::Fitted(image, kThumbnailSide);
  return edit;
}

// An edit with no bytes and null images stands for a picture taken away. Because the row then has
// an edit, the row's file no longer shows, and the tooltip reads "removed".
std::shared_ptr<const ObjectsModel::PictureEdit> ObjectsModel::NoPicture() {
  return std::make_shared<PictureEdit>();
}

// The cache of decoded files is dropped, since a name may now hold other contents or no longer
// belong to a row.
void ObjectsModel::SetFilePictures(const std::vector<storage::PictureFile>& files) {
  files_ = files;
  shown_.clear();
  if (!rows_.empty()) emit dataChanged(index(0, kPicture), index(rowCount() - 1, kPicture));
}

// A row that came from the read is matched by its record as read, so a renamed object still finds
// its old file. A new row is matched by its current record. With no files at all, nothing is
// matched.
std::vector<std::size_t> ObjectsModel::FilesOf(int row) const {
  if (files_.empty()) return {};
  const Row& r = rows_[static_cast<std::size_t>(row)];
  const bool read = r.read_row >= 0 && static_cast<std::size_t>(r.read_row) < read_.size();
  return storage::MatchPictures({read ? read_[static_cast<std::size_t>(r.read_row)] : r.record}, files_)
      .of_object.front();
}

// Two names count as the same when they give the same picture key. A row that was not read, such
// as an inserted one, is never renamed.
bool ObjectsModel::Renamed(int row) const {
  const Row& r = rows_[static_cast<std::size_t>(row)];
  if (r.read_row < 0 || static_cast<std::size_t>(r.read_row) >= read_.size()) return false;
  const auto key = [](const storage::ObjectRecord& record) {
    return storage::PictureKey(storage::PictureStem(record.fields[0].Text()));
  };
  return key(read_[static_cast<std::size_t>(r.read_row)]) != key(r.record);
}

// The first file of `row`, read once: later showings take it as it was.
const ObjectsModel::Shown* ObjectsModel::FileShown(int row) const {
  const std::vector<std::size_t> files = FilesOf(row);
  if (files.empty()) return nullptr;
  const std::string& name = files_[files.front()].name;
  // Cached by file name, so rows sharing a file decode it once. A failed decode is cached too,
  // with its error, and gets a thumbnail only when it succeeded.
  if (auto it = shown_.find(name); it != shown_.end()) return &it->second;
  Shown shown;
  pictures::Decoded decoded = pictures::LoadStoredPicture(name, kPreviewSide);
  shown.problem = decoded.error;
  shown.image = std::move(decoded.image);
  if (decoded.ok()) shown.thumbnail = pictures::Fitted(shown.image, kThumbnailSide);
  return &shown_.emplace(name, std::move(shown)).first->second;
}

// A pending edit is returned even when it is NoPicture's null image, which hides the file.
QImage ObjectsModel::Picture(int row) const {
  const Row& r = rows_[static_cast<std::size_t>(row)];
  if (r.picture) return r.picture->image;
  const Shown* shown = FileShown(row);
  return shown ? shown->image : QImage();
}

// Only a file can have a problem; a pending edit never reports one.
QString ObjectsModel::PictureProblem(int row) const {
  if (rows_[static_cast<std::size_t>(row)].picture) return {};
  const Shown* shown = FileShown(row);
  return shown ? shown->problem : QString();
}

// Drops every edit and mark and takes `records` as both the current rows and the read. The picture
// files and their cache are kept; they change only through SetFilePictures.
void ObjectsModel::Load(const std::vector<storage::ObjectRecord>& records,
                        const storage::KbRecord& questions) {
  beginResetModel();
  rows_.clear();
  for (const auto& record : records) {
    rows_.push_back(Row{record, {}, {}});
    // Row i points at read_[i]. Inserted rows carry their own read_row, and Apply* keeps whatever
    // a row holds.
    rows_.back().read_row = static_cast<int>(rows_.size()) - 1;
  }
  read_ = records;
  questions_ = questions;
  questions_changed_ = false;
  alone_after_.clear();
  endResetModel();
  // Question texts appear in the column titles, so every title is refreshed.
  emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
  emit QuestionsApplied();
}

std::vector<storage::ObjectRecord> ObjectsModel::Records() const {
  std::vector<storage::ObjectRecord> out;
  for (const Row& row : rows_) out.push_back(row.record);
  return out;
}

std::string ObjectsModel::Field(int row, int field) const {
  return rows_[static_cast<std::size_t>(row)].record.fields[static_cast<std::size_t>(field)].Text();
}

// Only the marks go; records, read_row and picture edits stay as they are.
void ObjectsModel::ClearMarks() {
  for (Row& row : rows_) {
    row.changed = {};
    row.refused = {};
  }
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

// Indexed by row. A vector shorter than the table leaves the later rows blank, because data treats
// them as -1.
void ObjectsModel::SetAloneAfter(const std::vector<int>& alone_after) {
  alone_after_ = alone_after;
  if (!rows_.empty()) emit dataChanged(index(0, kAloneAfter), index(rowCount() - 1, kAloneAfter));
}

void ObjectsModel::ApplyQuestions(const storage::KbRecord& questions, bool changed) {
  questions_ = questions;
  questions_changed_ = changed;
  emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
  emit QuestionsApplied();
}

// The marks are set exactly as the caller passes them, and ColumnOf places the field's column for
// the view.
void ObjectsModel::ApplyField(int row, int field, const std::string& bytes, bool changed,
                              const QString& refused) {
  Row& r = rows_[static_cast<std::size_t>(row)];
  const auto f = static_cast<std::size_t>(field);
  r.record.fields[f].Store(bytes);
  r.changed[f] = changed;
  r.refused[f] = refused;
  emit dataChanged(index(row, ColumnOf(field)), index(row, ColumnOf(field)));
}

// Replaces the whole row, including read_row and the picture edit.
void ObjectsModel::ApplyRow(int row, const Row& value) {
  rows_[static_cast<std::size_t>(row)] = value;
  emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

// The rows go before `row`; a `row` equal to rowCount() appends them.
void ObjectsModel::ApplyInsert(int row, const std::vector<Row>& rows) {
  if (rows.empty()) return;
  beginInsertRows({}, row, row + static_cast<int>(rows.size()) - 1);
  rows_.insert(rows_.begin() + row, rows.begin(), rows.end());
  endInsertRows();
  // The numbers of the rows after them change.
  emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
}

void ObjectsModel::ApplyRemove(int row, int count) {
  if (count <= 0) return;
  beginRemoveRows({}, row, row + count - 1);
  rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
  endRemoveRows();
  // The vertical titles are refreshed only when rows follow the removed ones.
  if (row < rowCount()) emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
}

void ObjectsModel::ApplyMove(int from, int to) {
  if (from == to) return;
  // Qt counts the destination as the row the moved one goes before.
  beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  // Example: moving row 2 to row 5 tells Qt 6, since after the removal the row lands before the
  // old row 6. Moving row 5 to row 2 tells Qt 2.
  Row moving = rows_[static_cast<std::size_t>(from)];
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, moving);
  endMoveRows();
  // Every row between the two ends shows different content now.
  emit dataChanged(index(std::min(from, to), 0), index(std::max(from, to), kColumnCount - 1));
}

void ObjectsModel::ApplyPicture(int row, std::shared_ptr<const PictureEdit> picture) {
  rows_[static_cast<std::size_t>(row)].picture = std::move(picture);
  emit dataChanged(index(row, kPicture), index(row, kPicture));
}

// Setting the same value again refreshes nothing; a change refreshes every cell, because flags and
// colours follow read_only_.
void ObjectsModel::SetReadOnly(bool read_only) {
  if (read_only_ == read_only) return;
  read_only_ = read_only;
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

int ObjectsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ObjectsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

// Rows past the end and invalid indexes give no data.
QVariant ObjectsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  if (column == kPicture) {
    // Calling Picture here may decode the row's file the first time.
    const bool has = !Picture(index.row()).isNull();
    switch (role) {
      case Qt::DecorationRole:
        if (row.picture) return row.picture->thumbnail;
        if (const Shown* shown = FileShown(index.row())) return shown->thumbnail;
        return {};
      case Qt::AccessibleTextRole:
        return has ? tr("есть картинка") : tr("нет картинки");
      case Qt::BackgroundRole:
        // A file that cannot be read shows red, even though that colour is named for refused
        // cells. A pending edit shows as changed.
        if (!PictureProblem(index.row()).isEmpty()) return QBrush(kRefusedColour);
        if (row.picture) return QBrush(kChangedColour);
        return {};
      case Qt::ToolTipRole:
        if (const QString problem = PictureProblem(index.row()); !problem.isEmpty()) return problem;
        if (row.picture)
          return has ? tr("картинка изменена, не сохранена") : tr("картинка убрана, не сохранено");
        return has ? QVariant() : tr("нет картинки: перетащите сюда файл или вставьте картинку");
      default:
        return {};
    }
  }
  if (column == kAloneAfter) {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const std::size_t r = static_cast<std::size_t>(index.row());
    // A missing entry or -1 shows nothing, 0 shows a dash meaning "never alone", and n shows the
    // question's number.
    const int after = r < alone_after_.size() ? alone_after_[r] : -1;
    if (after < 0) return {};
    if (role == Qt::ToolTipRole)
      return after == 0 ? tr("консультация ни разу не показывает этот объект одним")
                        : tr("после вопроса %1 консультация показывает только его").arg(after);
    return after == 0 ? QStringLiteral("—") : QString::number(after);
  }
  // Every other column maps to a field through FieldOf.
  const auto f = static_cast<std::size_t>(FieldOf(column));
  const storage::ShortText& text = row.record.fields[f];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return ToUi(text.Text());
    case Qt::BackgroundRole:
      // An empty or refused cell is red even when it is also changed; the tooltip keeps the same
      // order.
      if (!row.refused[f].isEmpty() || text.Empty()) return QBrush(kRefusedColour);
      if (row.changed[f]) return QBrush(kChangedColour);
      return {};
    case Qt::FontRole:
      if (row.changed[f]) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::ToolTipRole:
      if (!row.refused[f].isEmpty()) return row.refused[f];
      if (text.Empty()) return tr("пустое поле: заполните его перед сохранением");
      if (row.changed[f]) return tr("изменено, не сохранено");
      return {};
    default:
      return {};
  }
}

QVariant ObjectsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // The rows are numbered from 1.
    if (role == Qt::DisplayRole) return QString::number(section + 1);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }
  // Centred, a long question wrapped at a blank.
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter | Qt::TextWordWrap);
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  if (section == kPicture)
    return role == Qt::DisplayRole
               ? tr("картинка")
               : tr("Картинка объекта (из папки «%1»)").arg(QString::fromUtf8(storage::kPicturesFolder));
  if (section == kAloneAfter)
    return role == Qt::DisplayRole
               ? tr("один после\nвопроса")
               : tr("После какого вопроса консультация показывает только этот объект");
  const int field = FieldOf(section);
  if (field == 0) return tr("имя");
  // A field's title is "attribute №k", with the question on a second line when one is set. Its
  // tooltip is the question alone, which is empty when none is set.
  const QString question = ToUi(questions_.Question(field).Text());
  const QString title = tr("атрибут №%1").arg(field);
  if (role == Qt::ToolTipRole) return question;
  return question.isEmpty() ? title : title + u'\n' + question;
}

Qt::ItemFlags ObjectsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The picture cell takes drops unless the model is read-only; it is never editable as text.
  if (index.column() == kPicture) return read_only_ ? base : base | Qt::ItemIsDropEnabled;
  // The alone-after column is computed, so it is never editable.
  if (index.column() == kAloneAfter || read_only_) return base;
  return base | Qt::ItemIsEditable;
}

bool ObjectsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const int field = FieldOf(index.column());
  const QString text = value.toString();
  // Retyping the cell's current text reports no edit, so it makes no change.
  if (text == data(index, Qt::EditRole).toString()) return false;
  if (text.isEmpty()) {
    emit Refused(tr("Поле не может быть пустым: прежний текст оставлен."));
    return false;
  }
  // The text is cut to kTextCapacity characters before conversion. A character that cannot be
  // converted refuses the whole edit, and the cell keeps its text.
  const auto bytes = FromUi(text.left(static_cast<int>(storage::kTextCapacity)));
  if (!bytes) {
    emit Refused(
        tr("В тексте есть знак, которого нет в кодировке Windows-1251: прежний текст оставлен."));
    return false;
  }
  // The cell is not changed here: it changes only when ApplyField is called with these bytes.
  emit FieldEdited(index.row(), field, QByteArray::fromStdString(*bytes));
  return true;
}
