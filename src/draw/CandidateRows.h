#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// One participant entry that can win the current prize.
struct Candidate {
    qint64 id = 0;
    QString number;
    QString imageFile;   // as stored; the photo is looked up through PhotoPath
};

// Candidates stored compactly: their texts in one block of UTF-8 and fixed-size rows,
// so that a million of them load without two million allocations.
class CandidateRows {
public:
    void append(qint64 id, QByteArrayView numberUtf8, QByteArrayView imageUtf8);
    void append(const Candidate& candidate);

    int size() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    qint64 id(int row) const { return m_rows[static_cast<std::size_t>(row)].id; }
    // The number's UTF-8 bytes, valid while the rows live.
    QByteArrayView numberUtf8(int row) const;
    QString number(int row) const { return QString::fromUtf8(numberUtf8(row)); }
    QString imageFile(int row) const;
    Candidate at(int row) const { return {id(row), number(row), imageFile(row)}; }

private:
    struct Row {
        qint64 id;
        qsizetype number, numberSize, image, imageSize;
    };
    std::vector<Row> m_rows;
    QByteArray m_text;
};
