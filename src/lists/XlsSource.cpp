#include "lists/CellText.h"
#include "lists/ImportSources.h"

#include <QFile>

#include <freexl.h>

namespace {

const QString kDamaged = QStringLiteral("文件已损坏或不是 .xls 工作簿");

class XlsSource final : public ImportSource {
public:
    explicit XlsSource(const QString& fileName) : ImportSource(fileName)
    {
        // Checked first so a missing file gets its own message rather than the damaged-file one.
        if (!QFile::exists(fileName))
            fail({}, QStringLiteral("文件不存在"));
        const int rc = freexl_open(QFile::encodeName(fileName).constData(), &m_handle.p);
        if (rc != FREEXL_OK)
            fail({}, rc == FREEXL_INSUFFICIENT_MEMORY ? QStringLiteral("内存不足") : kDamaged);
        unsigned int info = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
            fail({}, QStringLiteral("工作簿受密码保护，请先取消密码再导入"));
        unsigned int sheets = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
            fail({}, kDamaged);
        for (unsigned int i = 0; i < sheets; ++i) {
            const char* name = nullptr;
            // Sheets are addressed by position, so entry i of m_names is the sheet readTable
            // selects with index i.
            if (freexl_get_worksheet_name(m_handle, quint16(i), &name) != FREEXL_OK)
                fail({}, kDamaged);
            m_names << QString::fromUtf8(name ? name : "");
        }
    }
    bool isSpreadsheet() const override { return true; }
    QStringList tableNames() const override { return m_names; }

    std::unique_ptr<SourceTable> readTable(const QString& name, bool firstRowTitles,
                                           const std::function<bool(qint64)>& progress) const override
    {
        const qsizetype index = m_names.indexOf(name);
        if (index < 0)
            fail(name, QStringLiteral("没有这个工作表"));
        unsigned int rows = 0;
        unsigned short columns = 0;
        // The dimensions belong to the selected sheet, so selecting must come first.
        if (freexl_select_active_worksheet(m_handle, quint16(index)) != FREEXL_OK
            || freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
            fail(name, kDamaged);
        auto table = std::make_unique<SourceTable>(name);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(m_handle, r, c, &value) != FREEXL_OK)
                    fail(name, kDamaged);
                // Every cell within the dimensions is queried; empty ones come back as empty text,
                // which addCell drops.
                table->addCell(r, c, cellText(value));
            }
            // Every 1024 rows the callback gets the count of rows read so far; a false return
            // cancels with an ImportError.
            if (progress && (r + 1) % 1024 == 0 && !progress(r + 1))
                fail(name, QStringLiteral("已取消"));
        }
        table->finish(firstRowTitles);
        return table;
    }

private:
    static QString cellText(const FreeXL_CellValue& value)
    {
        switch (value.type) {
        case FREEXL_CELL_INT:
            return QString::number(value.value.int_value);
        case FREEXL_CELL_DOUBLE:
            // Doubles go through CellText::ofNumber; date and time cells already arrive as text
            // and are kept as given.
            return CellText::ofNumber(value.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return QString::fromUtf8(value.value.text_value ? value.value.text_value : "");
        // Any other type, such as an empty cell, gives empty text.
        default:
            return {};
        }
    }

    [[noreturn]] void fail(const QString& sheet, const QString& cause) const
    {
        throw ImportError(importSourceError(fileName(), sheet, cause));
    }

    // Closed also when the constructor gives up half-way.
    struct Handle {
        const void* p = nullptr;
        ~Handle() { if (p) freexl_close(p); }
        // The conversion lets m_handle be passed directly to the FreeXL calls that take the
        // handle.
        operator const void*() const { return p; }
    } m_handle;
    QStringList m_names;
};

} // namespace

// Construction already opens the file and reads the sheet names, so a bad file throws ImportError
// from this call.
std::unique_ptr<ImportSource> openXlsSource(const QString& fileName)
{
    return std::make_unique<XlsSource>(fileName);
}
