#pragma once

#include "draw/DrawContext.h"
#include "winners/WinnerList.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <vector>

class NonWinnerModel;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTabBar;
class QTableView;
class QTreeView;

// "中奖名单管理": the recorded winners by prize and round (as a list grouped by prize or
// as one picture), the participants who have not won, and the draw log. Marks void
// and collected winners, exports each tab.
class TfrmWinnerListEdit final : public QDialog {
    Q_OBJECT
public:
    enum Tab { ListTab, PictureTab, NonWinnerTab, HistoryTab };
    // Asks for a file to write: title, filter ("BMP文件(*.bmp);;..."), proposed name.
    using SaveFileAsker = std::function<QString(const QString&, const QString&, const QString&)>;

    TfrmWinnerListEdit(const DrawContext& context, QWidget* parent = nullptr);
    ~TfrmWinnerListEdit() override;

    void setPrinter(std::function<void(TfrmWinnerListEdit&)> print);
    void setSaveFileAsker(SaveFileAsker ask) { m_askFile = std::move(ask); }

    void FormShow();
    void reloadWinners();
    void setTab(Tab tab);
    void tbInvalidClick();
    void tbUnInvalidClick();
    void tbReceiveClick();
    void tbExportClick();
    void btClearHistoryClick();
    // Makes the winner with that identifier the current row (false when not listed).
    bool selectWinner(qint64 id);

    // For the printing module and the tests.
    Tab currentTab() const;
    WinnerFilter filter() const;
    const std::vector<WinnerEntry>& rows() const { return m_rows; }
    const WinnerEntry* currentWinner() const;
    const QImage& picture();
    bool changed() const { return m_changed; }
    bool grouped() const;
    QStandardItemModel* listModel() const { return m_model; }
    NonWinnerModel* nonWinnerModel() const { return m_nonWinners; }
    QTreeView* listView() const { return m_list; }
    QTableView* nonWinnerView() const { return m_nonWinnerView; }
    QPlainTextEdit* historyText() const { return m_history; }

    QComboBox* cbPrize = nullptr;
    QComboBox* cbBatchNo = nullptr;
    QCheckBox* CheckBox1 = nullptr;   // 不显示已作废记录
    QCheckBox* CheckBox2 = nullptr;   // 按奖项名称分组显示
    QCheckBox* CheckBox3 = nullptr;   // 不显示已领奖记录
    QTabBar* TabSet1 = nullptr;
    QAction* tbInvalid = nullptr;
    QAction* tbUnInvalid = nullptr;
    QAction* tbReceive = nullptr;
    QAction* tbExport = nullptr;
    QAction* tbPrint = nullptr;
    QAction* tbExit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildListPage();
    void buildPicturePage();
    void buildNonWinnerPage();
    void buildHistoryPage();
    void fillListModel();
    void updateMarkButtons();
    void refreshTab();
    void rebuildPicture();
    void receiveTicked(QStandardItem* item);
    void setMark(bool invalid);
    void showListMenu(const QPoint& pos);
    void reportDbError(const QString& message);
    QString askFile(const QString& filter, const QString& name);

    DrawContext m_ctx;
    std::vector<WinnerEntry> m_rows;
    bool m_changed = false;
    bool m_pictureStale = true;
    bool m_filling = false;
    QImage m_picture;
    QPoint m_dragFrom;
    bool m_dragging = false;
    std::function<void(TfrmWinnerListEdit&)> m_print;
    SaveFileAsker m_askFile;

    QStackedWidget* m_pages = nullptr;
    QTreeView* m_list = nullptr;
    QStandardItemModel* m_model = nullptr;
    QScrollArea* m_pictureBox = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QTableView* m_nonWinnerView = nullptr;
    NonWinnerModel* m_nonWinners = nullptr;
    QPlainTextEdit* m_history = nullptr;
};
