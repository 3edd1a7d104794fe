#include "zDirSelector.h"

#include <fnmatch.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/bSlistbFile.h"
#include "files/bcDirListing.h"
#include "qt/zpApp.h"
#include "qt/zpWindow.h"
#include "zApp.h"
#include "zModal.h"
#include "zResource.h"

namespace {

constexpr int kOkLabel = 10000;
constexpr int kCancelLabel = 10001;
constexpr int kFilterLabel = 10116;
constexpr int kDirectoriesLabel = 10117;

// The raw bytes of a list entry's name, kept beside its text so that a name the codeset cannot
// decode comes back unchanged.
constexpr int kNameRole = Qt::UserRole;

QString label(int id) {
    return zpFromDisplay(zResId(id).loadStr());
}

// An absolute, lexically normal folder path without a trailing "/" (the root keeps its own).
std::string normalFolder(const std::string& folder) {
    std::error_code failed;
    std::filesystem::path path = std::filesystem::absolute(folder.empty() ? "." : folder, failed);
    if (failed) {
        path = std::filesystem::path("/");
    }
    std::string normal = path.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The names of the sub-folders of `folder` that match `pattern`, in byte order. A leading dot
// matches only a leading dot in the pattern, as the shell's wildcards have it.
std::vector<std::string> subFolders(const std::string& folder, const std::string& pattern) {
    bSlistbFile entries;
    bcGetDirRelative(bFile(bPathType::eNative, bString(folder), bFile::directory), entries);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < entries.entries(); ++i) {
        const bFile& entry = entries.fFileAt(i);
        const std::string name(entry.aPath().view());
        if (entry.fIsDirectory() && fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The chooser's dialog: the filter field, the folder list and the three buttons. It belongs
// to its parent's window, which may delete it while the chooser runs: the chooser then ends
// as cancelled.
class DirDialog : public QDialog {
  public:
    DirDialog(zpDirSelector* state, QWidget* parent) : QDialog(parent), state_(state) {
        filter_ = new QLineEdit(this);
        folders_ = new QListWidget(this);
        auto* ok = new QPushButton(label(kOkLabel), this);
        auto* apply = new QPushButton(label(kFilterLabel), this);
        auto* cancel = new QPushButton(label(kCancelLabel), this);
        // Return belongs to the field and the list: no button is pressed by it.
        for (QPushButton* button : {ok, apply, cancel}) {
            button->setAutoDefault(false);
        }
        auto* filterLabel = new QLabel(label(kFilterLabel), this);
        filterLabel->setBuddy(filter_);
        auto* listLabel = new QLabel(label(kDirectoriesLabel), this);
        listLabel->setBuddy(folders_);

        auto* column = new QVBoxLayout(this);
        column->addWidget(filterLabel);
        column->addWidget(filter_);
        column->addWidget(listLabel);
        column->addWidget(folders_, 1);
        auto* row = new QHBoxLayout();
        row->addWidget(ok);
        row->addStretch(1);
        row->addWidget(apply);
        row->addStretch(1);
        row->addWidget(cancel);
        column->addLayout(row);
        resize(360, 400);

        connect(ok, &QPushButton::clicked, this, [this] { end(zDirSelector::ok); });
        connect(cancel, &QPushButton::clicked, this, [this] { end(zDirSelector::cancel); });
        connect(apply, &QPushButton::clicked, this, [this] { applyFilter(); });
        connect(filter_, &QLineEdit::returnPressed, this, [this] { applyFilter(); });
        connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            list(normalFolder(joined(folder_, nameOf(item))), pattern_);
        });
    }

    // Lists the sub-folders of `folder` matching `pattern` and shows both in the field.
    void list(const std::string& folder, const std::string& pattern) {
        folder_ = folder;
        pattern_ = pattern.empty() ? "*" : pattern;
        filter_->setText(zpFromFile(bString(joined(folder_, pattern_))));
        folders_->clear();
        std::vector<std::string> names = subFolders(folder_, pattern_);
        if (folder_ != "/") {
            names.insert(names.begin(), "..");
        }
        for (const std::string& name : names) {
            auto* item = new QListWidgetItem(zpFromFile(bString(name)), folders_);
            item->setData(kNameRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
        }
    }

    // The folder and pattern the field names; a field without a "/" is a pattern for the folder
    // being listed.
    void applyFilter() {
        const std::string text(zpToFile(filter_->text()).view());
        const std::size_t slash = text.rfind('/');
        if (slash == std::string::npos) {
            list(folder_, text);
        } else {
            list(normalFolder(slash == 0 ? "/" : text.substr(0, slash)), text.substr(slash + 1));
        }
    }

    // Selects the folder `path` names, relative to the folder listed: lists its parent and
    // selects it there. False when it is no existing folder.
    bool select(const std::string& path) {
        const std::string folder =
            normalFolder(path.empty() || path[0] == '/' ? path : joined(folder_, path));
        std::error_code failed;
        if (!std::filesystem::is_directory(folder, failed)) {
            return false;
        }
        if (folder == "/") {
            list("/", pattern_);
            return true;
        }
        const std::size_t slash = folder.rfind('/');
        const std::string parent = slash == 0 ? "/" : folder.substr(0, slash);
        const std::string name = folder.substr(slash + 1);
        list(parent, pattern_);
        for (int i = 0; i < folders_->count(); ++i) {
            if (nameOf(folders_->item(i)) == name) {
                folders_->setCurrentRow(i);
                return true;
            }
        }
        // A folder the pattern does not list is chosen by listing it.
        list(folder, pattern_);
        return true;
    }

    std::string selection() const {
        const QListWidgetItem* item = folders_->currentItem();
        if (item == nullptr || !item->isSelected()) {
            return folder_;
        }
        return normalFolder(joined(folder_, nameOf(item)));
    }

    void reject() override { end(zDirSelector::cancel); }

    // The chooser is going: nothing is reported any more.
    void detach() { state_ = nullptr; }

    std::string folder_;
    std::string pattern_;

    // Reports the end to the chooser, while there is one.
    void end(int reason);
    ~DirDialog() override;

  private:
    static std::string nameOf(const QListWidgetItem* item) {
        const QByteArray bytes = item->data(kNameRole).toByteArray();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    zpDirSelector* state_;
    QLineEdit* filter_ = nullptr;
    QListWidget* folders_ = nullptr;
};

// What the chooser keeps: its dialog while that lives, and how the run ended.
struct zpDirSelector {
    zDirSelector* owner = nullptr;
    QPointer<DirDialog> dialog;
    int reason = 0;
    // The folder listed, the pattern and the folder chosen when the run ended.
    std::string folder;
    std::string pattern;
    std::string chosen;
    zDirSelector::Callback callback = nullptr;
    void* clientData = nullptr;
    QEventLoop* loop = nullptr;

    ~zpDirSelector() {
        if (dialog != nullptr) {
            dialog->detach();
            delete dialog.data();
        }
    }

    void end(int how) {
        if (reason != 0) {
            return;
        }
        reason = how;
        chosen = dialog != nullptr ? dialog->selection() : folder;
        if (callback != nullptr) {
            callback(owner, clientData, how);
        }
        if (dialog != nullptr) {
            dialog->hide();
        }
        if (loop != nullptr) {
            loop->quit();
        }
    }
};

void DirDialog::end(int reason) {
    if (state_ != nullptr) {
        state_->folder = folder_;
        state_->pattern = pattern_;
        state_->end(reason);
    }
}

DirDialog::~DirDialog() {
    if (state_ != nullptr) {
        state_->folder = folder_;
        state_->pattern = pattern_;
        state_->dialog = nullptr;
        state_->end(zDirSelector::cancel);
    }
}

zDirSelector::zDirSelector(zWindow* parent, const char* name, const bString& title,
                           const bString& folder)
    : chooser_(std::make_unique<zpDirSelector>()) {
    zpToolkit();
    chooser_->owner = this;
    auto* dialog = new DirDialog(chooser_.get(), zpWidget(parent));
    chooser_->dialog = dialog;
    dialog->setObjectName(QString::fromUtf8(name != nullptr ? name : ""));
    dialog->setWindowTitle(zpFromDisplay(title));
    dialog->list(normalFolder(std::string(folder.view())), "*");
}

zDirSelector::~zDirSelector() = default;

void zDirSelector::setCallback(Callback callback, void* clientData) {
    chooser_->callback = callback;
    chooser_->clientData = clientData;
}

int zDirSelector::run() {
    zpDirSelector& state = *chooser_;
    state.reason = 0;
    if (state.dialog == nullptr) {
        state.end(cancel);
        return state.reason;
    }
    if (const zModalHandler& handler = zApp::modalHandler()) {
        DirDialog& dialog = *state.dialog;
        dialog.show();
        zModalRun shown;
        shown.kind = zModalRun::Kind::folder;
        shown.caption = zpUtf8(dialog.windowTitle());
        shown.folder = zpUtf8(zpFromFile(bString(dialog.folder_)));
        shown.pattern = zpUtf8(zpFromFile(bString(dialog.pattern_)));
        shown.toolkitWindow = &dialog;
        const int answer = handler(shown);
        if (state.reason == 0) {
            const std::string typed(zpToFile(QString::fromUtf8(shown.path.c_str())).view());
            const bool confirmed = answer == zModalRun::confirm && !typed.empty() &&
                                   state.dialog != nullptr && state.dialog->select(typed);
            if (state.dialog != nullptr) {
                state.dialog->end(confirmed ? ok : cancel);
            } else {
                state.end(cancel);
            }
        }
    } else {
        QEventLoop loop;
        state.loop = &loop;
        state.dialog->show();
        if (state.reason == 0) {
            loop.exec();
        }
        state.loop = nullptr;
    }
    // What the user's last action left pending is handled before the caller goes on.
    QCoreApplication::processEvents();
    if (state.dialog != nullptr) {
        state.dialog->hide();
    }
    return state.reason;
}

int zDirSelector::reason() const {
    return chooser_->reason;
}

bString zDirSelector::folder() const {
    return bString(chooser_->dialog != nullptr ? chooser_->dialog->folder_ : chooser_->folder);
}

bString zDirSelector::pattern() const {
    return bString(chooser_->dialog != nullptr ? chooser_->dialog->pattern_ : chooser_->pattern);
}

bString zDirSelector::selection() const {
    if (chooser_->reason != 0 || chooser_->dialog == nullptr) {
        return bString(chooser_->reason != 0 ? chooser_->chosen : chooser_->folder);
    }
    return bString(chooser_->dialog->selection());
}
