#pragma once

#include "core/AppFolders.h"
#include "core/PrizeFile.h"
#include "listwin/PhotoCommands.h"
#include "listwin/ProgressSteps.h"

#include <QDialog>
#include <QSet>

#include <functional>
#include <memory>

class DrawDatabase;
class ListRecords;
class ListWindowDialogs;
class PhotoFolder;
class Prompts;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QTableView;
class QTableWidget;
class QToolBar;
class QToolButton;
class TAImage;
class TIniFileEx;
class TfrmGenerateNumber;
class TfrmListDataClearDialog;
class TfrmLocateDialog;
class TfrmUpdateZoneNo;
class TfrmXLSImportSetup;
class UserRecordsModel;
struct TSettings;

// What the list manager works on: the task's database, settings, prizes and folders, the
// prompts, and the scene to rebuild when the display mode changes.
struct ListWindowContext {
    DrawDatabase& database;
    TSettings& settings;
    TPrizeTable& prizes;
    TIniFileEx& prizeStore;
    QStringList& designationIndex;
    AppFolders folders;
    Prompts& prompts;
    ListWindowDialogs& dialogs;
    std::function<void()> rebuildScene;   // may be empty
};

// "抽奖名单管理": the participant lists and their records, with the list tools.
class TfrmListDataEdit final : public QDialog, private ProgressSink {
    Q_OBJECT
public:
    explicit TfrmListDataEdit(const ListWindowContext& context, QWidget* parent = nullptr);
    ~TfrmListDataEdit() override;

    // True once a list or a record was changed since the window was shown; the photos
    // written or removed meanwhile.
    bool listsChanged() const { return m_changed; }
    const QSet<QString>& changedPhotos() const { return m_changedPhotos; }

    int currentGroupId() const;
    // The current record's 0-based row, -1 for none.
    int currentRow() const;
    void selectGroup(int groupId);
    void selectRow(int row);
    QString statusText() const;

    // List commands.
    void tbNewGroupClick();
    void tbDeleteGroupClick();
    void tbRenameGroupClick();
    // Record commands.
    void tbAppendClick();
    void tbDeleteClick();
    void tbClearClick();
    void tbImportClick();
    void tbGenerateClick();
    void tbExportClick();
    void tbLocateClick();
    void tbZoneClick();
    void tbMergeClick();
    void tbExitClick();
    // Escape closes through the same rule as the close box.
    void reject() override;
    // The picture menu by code (1 add files, 2 add a folder, 3 resize, 4 convert,
    // 5 replace, 7 clear, 8 save as).
    void PictureMenuClick(int code);

    // Widgets, named by their roles.
    QMenuBar* MainMenu = nullptr;
    QToolBar* tbGroups = nullptr;
    QToolBar* tbRecords = nullptr;
    QTableWidget* gridGroups = nullptr;
    QTableView* gridUsers = nullptr;
    QToolButton* btPicture = nullptr;
    QMenu* PictureMenu = nullptr;
    QMenu* GridMenu = nullptr;
    TAImage* imgPreview = nullptr;
    QLabel* lbPreviewCaption = nullptr;
    QLabel* StatusBar = nullptr;        // the picture's size, under the preview
    QLabel* lbRecordStatus = nullptr;   // "共N条记录", under the record grid
    QProgressBar* ProgressBar1 = nullptr;
    QAction* acClearPicture = nullptr;
    QAction* acSavePicture = nullptr;

    UserRecordsModel& records() const { return *m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void buildCommands();
    void loadGroups(int selectId);
    void groupChanged();
    void refreshStatus();
    void refreshPreview();
    void reloadRecords(int keepRow);
    void listChanged();
    void notePhoto(const QString& storedName);
    void notePhotosOfList(int groupId);
    void addPictures(const QStringList& files, qint64 replaceId);
    void resizePictures(bool toBmp);
    void switchMode(int mode);
    // Shows a database, file or import failure the way the program shows errors.
    void showError(const QString& text);
    bool canClose();

    // ProgressSink
    void begin(qint64 total) override;
    void step(qint64 index) override;
    void end() override;
    // Advances the bar to `done` items (work that reports its count, not each item).
    void advanceTo(qint64 done);

    ListWindowContext m_ctx;
    std::unique_ptr<PhotoFolder> m_photos;
    std::unique_ptr<ListRecords> m_records;
    std::unique_ptr<PhotoCommands> m_pictures;
    std::unique_ptr<UserRecordsModel> m_model;
    std::unique_ptr<TfrmGenerateNumber> m_generate;
    std::unique_ptr<TfrmUpdateZoneNo> m_zones;
    std::unique_ptr<TfrmLocateDialog> m_locate;
    std::unique_ptr<TfrmListDataClearDialog> m_clear;
    std::unique_ptr<TfrmXLSImportSetup> m_importSetup;
    ProgressSteps m_progress;
    QSet<QString> m_changedPhotos;
    bool m_changed = false;
    bool m_newGroup = false;
    bool m_loadingGroups = false;
};
