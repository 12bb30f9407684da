/*
 * Candidates are kept as one UTF-8 text block plus fixed-size rows that hold offsets and lengths
 * into that block; the accessors cut a row's number or image file back out.
 */
#include "draw/CandidateRows.h"

void CandidateRows::append(qint64 id, QByteArrayView numberUtf8, QByteArrayView imageUtf8)
{
    // The offsets are taken before each append, so each row points at the start of its own bytes.
    const qsizetype number = m_text.size();
    m_text.append(numberUtf8);
    const qsizetype image = m_text.size();
    m_text.append(imageUtf8);
    m_rows.push_back({id, number, numberUtf8.size(), image, imageUtf8.size()});
}

void CandidateRows::append(const Candidate& candidate)
{
    append(candidate.id, candidate.number.toUtf8(), candidate.imageFile.toUtf8());
}

QByteArrayView CandidateRows::numberUtf8(int row) const
{
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return QByteArrayView(m_text.constData() + r.number, r.numberSize);
}

QString CandidateRows::imageFile(int row) const
{
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return QString::fromUtf8(m_text.constData() + r.image, r.imageSize);
}
