#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// The workbook stream of an .xls file (BIFF8) with one worksheet, built row by row.
class BiffWriter {
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxTextLength = 32767;

    explicit BiffWriter(const QString& sheetName);
    // Cells of the next row: text, numbers, or null for none. False when the sheet is
    // full (row or column limit); `error` says which.
    bool addRow(const QVariantList& cells, QString* error = nullptr);
    // The whole .xls file (compound document with the "Workbook" stream).
    QByteArray finish();

private:
    void addText(int row, int column, const QString& text);
    void addNumber(int row, int column, double value);
    QByteArray sharedStrings() const;

    QString m_sheetName;
    QByteArray m_cells;
    int m_rows = 0;
    int m_columns = 0;
    QStringList m_strings;
    QHash<QString, quint32> m_stringIndex;
    quint32 m_stringRefs = 0;
};
