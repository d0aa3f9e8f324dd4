/*
 * Shows a data set's rows as a Qt table model without copying them. Each grid column is mapped to
 * a data set field index, and cells are read from the data set on demand and turned into text by
 * the column's display format. For its lifetime the model is the data set's observer. It turns the
 * data set's reset, row change, insert and remove notifications into Qt's begin/end model calls,
 * and passes moves of the current row on as positionMoved.
 */
#include "datasetmodel.h"

#include "core/decimal.h"
#include "core/nkfuncs.h"
#include "core/numberinput.h"

using namespace Qt::Literals::StringLiterals;

namespace core {

DataSetModel::DataSetModel(fb::DataSet& ds, const GridColumns& columns, QObject* parent)
    : QAbstractTableModel(parent), m_ds(ds), m_columns(columns)
{
    // The model registers here and unregisters in the destructor, through the stored reference, so
    // the data set has to outlive the model.
    m_ds.addObserver(this);
    mapFields();
}

DataSetModel::~DataSetModel()
{
    m_ds.removeObserver(this);
}

// Rebuilt whenever the columns or the data set's fields may have changed; displayText and data
// show nothing for a column whose index is negative.
void DataSetModel::mapFields()
{
    m_fieldOf.clear();
    for (const GridColumn& c : m_columns.columns())
        m_fieldOf.append(m_ds.fieldIndex(c.field));
}

void DataSetModel::columnsChanged()
{
    beginResetModel();
    mapFields();
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    // Between aboutToReset and reset the model reports no rows, so views do not read a data set
    // that is being refilled.
    return parent.isValid() || m_resetting ? 0 : m_ds.rowCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.count();
}

// Picks the text by the type the value holds. Dates default to dd.mm.yy, and integers print
// plainly when there is no format. Doubles are rounded to six places as a scaled Decimal, so
// 0.1234567 becomes 123457 at scale 6. Booleans show a star or nothing.
QString DataSetModel::format(const fb::Value& v, const QString& fmt)
{
    if (v.isNull())
        return {};
    const auto& d = v.data();
    if (auto date = std::get_if<QDate>(&d))
        return DateToText(*date, fmt.isEmpty() ? u"dd.mm.yy"_s : fmt, false);
    if (auto s = std::get_if<fb::Scaled>(&d))
        return formatNumber(Decimal::fromScaled(s->value, s->scale), fmt);
    if (auto i = std::get_if<qint64>(&d))
        return fmt.isEmpty() ? QString::number(*i) : formatNumber(Decimal::fromInt(*i), fmt);
    if (auto f = std::get_if<double>(&d))
        return formatNumber(Decimal::fromScaled(qRound64(*f * 1000000.0), 6), fmt.isEmpty() ? u"0.######"_s : fmt);
    if (auto b = std::get_if<bool>(&d))
        return *b ? u"*"_s : QString();
    return v.toString();
}

QString DataSetModel::displayText(int row, int column) const
{
    const int f = m_fieldOf.value(column, -1);
    if (f < 0)
        return {};
    const fb::FieldDef& def = m_ds.field(f);
    // String fields show the data set's own text, except in the current row while the data set is
    // not browsing. That row, and every other field type, goes through format with the column's
    // display format.
    if (def.type == fb::FieldType::String && !(m_ds.state() != fb::DataSet::Browse && row == m_ds.position()))
        return m_ds.text(row, f);
    return format(m_ds.value(row, f), m_columns.at(column).displayFormat);
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A check column shows no text, only a check state.
    const bool check = m_columns.at(index.column()).displayFormat == u"check"_s;
    switch (role) {
    case Qt::DisplayRole:
        return check ? QVariant() : QVariant(displayText(index.row(), index.column()));
    case Qt::CheckStateRole: {
        if (!check)
            return {};
        // A mark is 1 in some tables and "*" in others.
        const int f = m_fieldOf.value(index.column(), -1);
        const fb::Value v = f >= 0 ? m_ds.value(index.row(), f) : fb::Value();
        return v.toInt() == 1 || v.toString() == u"*"_s ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::BackgroundRole: {
        // Without these callbacks the view uses its own colours.
        return rowBackground ? rowBackground(index.row()) : QVariant();
    case Qt::ForegroundRole:
        return rowForeground ? rowForeground(index.row()) : QVariant();
    }
    case Qt::TextAlignmentRole: {
        const int a = m_columns.at(index.column()).alignment;
        // Alignment 1 centres and 2 aligns right; anything else aligns left, and every cell is
        // centred vertically.
        return QVariant::fromValue(Qt::AlignVCenter | (a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.count())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

// Opens the reset that reset() closes. m_resetting keeps rowCount at zero and makes rowChanged
// ignore rows in between.
void DataSetModel::aboutToReset()
{
    beginResetModel();
    m_resetting = true;
}

void DataSetModel::reset()
{
    m_resetting = false;
    // The field map is rebuilt before endResetModel, because a refill may bring a different field
    // list; the current row is announced afterwards so the view can select it again.
    mapFields();
    endResetModel();
    if (m_ds.position() >= 0)
        Q_EMIT positionMoved(m_ds.position());
}

void DataSetModel::rowChanged(int row)
{
    // Ignored during a reset, since the reset redraws everything, and for a negative row, which
    // has no model index.
    if (m_resetting || row < 0)
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetModel::rowInserted(int row)
{
    beginInsertRows({}, row, row);
    endInsertRows();
}

void DataSetModel::aboutToRemoveRow(int row)
{
    // Opens the removal that rowRemoved closes with endRemoveRows; the new current row is then
    // announced.
    beginRemoveRows({}, row, row);
    m_removing = row;
}

void DataSetModel::rowRemoved(int)
{
    endRemoveRows();
    m_removing = -1;
    if (m_ds.position() >= 0)
        Q_EMIT positionMoved(m_ds.position());
}

} // namespace core
