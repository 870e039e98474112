#include "ui/base_chooser.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QSortFilterProxyModel>
#include <optional>

#include "storage/operations.h"
#include "ui/widget_text.h"

namespace {

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The file dialog's entries: a folder that holds a base named with it, and,
// unless every file is asked for, no file but a base's two. (A file name
// filter cannot hold them: its patterns are ASCII.)
class BaseNames : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void SetBasesOnly(bool only) {
    if (only == bases_only_) return;
    bases_only_ = only;
    invalidateFilter();
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && index.column() == 0) {
      const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
      const QModelIndex source = mapToSource(index);
      if (files && files->isDir(source)) {
        if (const auto name = BaseNameOf(files->filePath(source)))
          return name->isEmpty() ? BaseChooser::tr("%1 — база без имени").arg(files->fileName(source))
                                 : BaseChooser::tr("%1 — база «%2»").arg(files->fileName(source), *name);
      }
    }
    return QSortFilterProxyModel::data(index, role);
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    if (!bases_only_) return true;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QModelIndex index = files->index(row, 0, parent);
    if (files->isDir(index)) return true;
    const QString name = files->fileName(index);
    return name == QString::fromUtf8(storage::kQuestionsFileName) ||
           name == QString::fromUtf8(storage::kObjectsFileName);
  }

 private:
  bool bases_only_ = true;
  // The name of the base in `folder` (empty for a base without one),
  // nothing when the folder holds none; each folder is looked at once.
  std::optional<QString> BaseNameOf(const QString& folder) const {
    const auto known = names_.constFind(folder);
    if (known != names_.constEnd()) return *known;
    std::optional<QString> name;
    if (storage::HoldsBase(Native(folder))) name = ToUi(storage::BaseNameAt(Native(folder)));
    names_.insert(folder, name);
    return name;
  }

  mutable QHash<QString, std::optional<QString>> names_;
};

}  // namespace

QString BaseFilesFilter() {
  // The files themselves are picked out by the dialog's model.
  return BaseChooser::tr("Базы знаний (*)");
}

BaseChooser::BaseChooser(QWidget* parent, const QString& title, const QString& start)
    : QFileDialog(parent, title, start) {
  setObjectName(QStringLiteral("BaseChooser"));
  // Qt's own dialog: it reaches assistive technology like every other window.
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::HideNameFilterDetails);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFile);
  const QString all_files = tr("Все файлы (*)");
  setNameFilters({BaseFilesFilter(), all_files});
  auto* names = new BaseNames(this);
  setProxyModel(names);
  connect(this, &QFileDialog::filterSelected, names,
          [names, all_files](const QString& filter) { names->SetBasesOnly(filter != all_files); });
  setAccessibleName(title);
}

void BaseChooser::accept() {
  const QString selected = selectedFiles().value(0);
  const QFileInfo info(selected);
  if (info.isDir() && storage::HoldsBase(Native(selected))) {
    chosen_ = info.absoluteFilePath();
    QDialog::accept();
    return;
  }
  QFileDialog::accept();
}

QString BaseChooser::Chosen() const { return chosen_.isEmpty() ? selectedFiles().value(0) : chosen_; }
