/*
 * Reads Access databases through libmdb. The constructor opens the file, reads its catalog and
 * keeps the names of the user tables. readTable then binds one buffer per column, fetches every
 * row into a SourceTable and names its columns at the end. Each libmdb handle is owned by a small
 * struct whose destructor frees it, also when fail() throws.
 */
#include "lists/ImportSources.h"

#include <QFile>

// libmdb's header needs glib's types first.
#include <glib.h>
#include <mdbtools.h>

#include <vector>

namespace {

const QString kDamaged = QStringLiteral("文件已损坏或不是 Access (.mdb) 数据库");
// A memo longer than this is cut by the library; participant texts are far shorter.
constexpr size_t kBindSize = 1 << 20;

class MdbSource final : public ImportSource {
public:
    explicit MdbSource(const QString& fileName) : ImportSource(fileName)
    {
        // A missing file is reported as missing rather than as damaged.
        if (!QFile::exists(fileName))
            fail({}, QStringLiteral("文件不存在"));
        // encodeName gives the path in the local 8-bit encoding that the C library takes.
        m_mdb.p = mdb_open(QFile::encodeName(fileName).constData(), MDB_NOFLAGS);
        // If the catalog read fails after mdb_open succeeded, the throw leaves a fully built
        // m_mdb, whose destructor still closes the handle.
        if (!m_mdb.p || !mdb_read_catalog(m_mdb.p, MDB_TABLE))
            fail({}, kDamaged);
        // Each value is read into a buffer of kBindSize bytes, and readTable allocates its buffers
        // to the same size.
        mdb_set_bind_size(m_mdb.p, kBindSize);
        // Date columns arrive as text in this format.
        mdb_set_date_fmt(m_mdb.p, "%Y-%m-%d %H:%M:%S");
        for (unsigned int i = 0; i < m_mdb.p->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb.p->catalog, i));
            // Only tables are kept, and libmdb's system tables are left out.
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
                m_names << QString::fromUtf8(entry->object_name);
        }
    }

    bool isSpreadsheet() const override { return false; }
    QStringList tableNames() const override { return m_names; }

    std::unique_ptr<SourceTable> readTable(const QString& name, bool,
                                           const std::function<bool(qint64)>& progress) const override
    {
        // A name that is not in the constructor's list is refused before the file is touched.
        if (!m_names.contains(name))
            fail(name, QStringLiteral("没有这个表"));
        QByteArray utf8 = name.toUtf8();
        struct Table {
            MdbTableDef* p = nullptr;
            ~Table() { if (p) mdb_free_tabledef(p); }
        } table;
        table.p = mdb_read_table_by_name(m_mdb.p, utf8.data(), MDB_TABLE);
        if (!table.p || !mdb_read_columns(table.p))
            fail(name, kDamaged);
        const int columns = int(table.p->num_cols);
        QStringList names;
        // Each column gets a buffer of kBindSize bytes, so a 10-column table holds 10 MiB of
        // buffers while it is read.
        std::vector<QByteArray> buffers(size_t(columns), QByteArray(int(kBindSize), '\0'));
        std::vector<int> lengths(size_t(columns), 0);
        for (int c = 0; c < columns; ++c) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.p->columns, guint(c)));
            names << QString::fromUtf8(column->name);
            // libmdb numbers bound columns from 1, hence c + 1. Each fetch writes the value into
            // the column's buffer and its length into the int bound here.
            mdb_bind_column(table.p, c + 1, buffers[size_t(c)].data(), &lengths[size_t(c)]);
        }
        auto result = std::make_unique<SourceTable>(name);
        mdb_rewind_table(table.p);
        qint64 row = 0;
        while (mdb_fetch_row(table.p)) {
            for (int c = 0; c < columns; ++c) {
                // The length is capped at the buffer size so the decode never reads past it. A
                // length of 0 adds no cell.
                const int length = std::min(lengths[size_t(c)], int(kBindSize));
                if (length > 0)
                    result->addCell(row, c, QString::fromUtf8(buffers[size_t(c)].constData(), length));
            }
            ++row;
            // Progress is asked every 1024 rows. A refusal throws, so a cancelled read returns no
            // table and the table definition is still freed.
            if (progress && row % 1024 == 0 && !progress(row))
                fail(name, QStringLiteral("已取消"));
        }
        result->finishWithNames(names);
        return result;
    }

private:
    [[noreturn]] void fail(const QString& table, const QString& cause) const
    {
        throw ImportError(importSourceError(fileName(), table, cause));
    }

    // The handle, with its catalog, lives as long as the source, since every readTable call reads
    // through it.
    struct Handle {
        MdbHandle* p = nullptr;
        ~Handle() { if (p) mdb_close(p); }
    } m_mdb;
    QStringList m_names;
};

} // namespace

std::unique_ptr<ImportSource> openMdbSource(const QString& fileName)
{
    return std::make_unique<MdbSource>(fileName);
}
