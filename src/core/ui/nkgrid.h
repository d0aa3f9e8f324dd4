#pragma once
#include "core/datasetmodel.h"
#include "core/gridcolumns.h"

#include <QHeaderView>
#include <QTableView>

#include <functional>
#include <memory>

class TNKGridFooter;

// Column titles of one or two levels: "Верх|Низ" puts the lower text under an upper one, and
// neighbouring columns with the same upper text share it.
class TNKGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TNKGridHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    bool twoLevels() const;

    // Long titles wrap at word boundaries inside their columns, the titles' strip as high as the tallest
    // needs.
    bool wrappedTitles() const { return m_wrap; }
    void setWrappedTitles(bool on);
    // Whether the title of a visible column is shown whole: each word within the column and, wrapped, every
    // line within its level of the strip.
    bool titleWhole(int section) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // The height the text needs wrapped in a cell of the width.
    int wrappedHeight(const QString& text, int width) const;
    // The width of the upper level over a two-level column: it spans its neighbours with the same upper text.
    int upperWidth(int section) const;
    // The heights of the upper level (0 for one level) and of the lower one.
    std::pair<int, int> levelHeights() const;

    bool m_wrap = false;
};

// The grid of every list: fixed column widths in groups, whole-row selection, optional multi-row
// selection, incremental search by typing without a time-out, and footers with totals.
class TNKGrid : public QTableView {
    Q_OBJECT
public:
    explicit TNKGrid(QWidget* parent = nullptr);
    ~TNKGrid() override;

    // Shows the data set; the grid reads it through a model without copying rows.
    void setDataSet(fb::DataSet* ds);
    fb::DataSet* dataSet() const { return m_ds; }
    core::DataSetModel* dataModel() const { return m_model.get(); }

    core::GridColumns& gridColumns() { return m_columns; }
    int AddGridColumn(int group, const QString& field, const QString& displayFormat, const QString& title,
                      int alignment, int width);
    void ClearColumns();
    void ShiftColumnsLeft();
    void ShiftColumnsRight();
    int shownGroup() const { return m_columns.shownGroup(); }

    // Titles wrapped in their columns instead of widening them (TNKGridHeader::setWrappedTitles).
    void setWrappedTitles(bool on);

    void setMultiSelect(bool on);
    bool multiSelect() const { return m_multi; }
    // Rows chosen in the grid, in order; the current row when nothing is selected.
    QList<int> selectedRowNumbers() const;
    void clearRowSelection();

    // A footer under a column: the text is computed from the data set whenever the rows change.
    void setFooter(const QString& field, std::function<QString(const fb::DataSet&)> text);
    // The footer of a column summing its exact amounts, formatted as the column shows them.
    void setSumFooter(const QString& field);
    QString footerText(const QString& field) const;
    void updateFooters();

    QString searchText() const { return m_search; }

    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A double click on a row.
    void rowActivated();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applyColumns();
    int footerHeight() const;
    void syncFromDataSet(int row);
    bool search(const QString& text);
    // The text of a cell as the grid shows it.
    QString cellText(int row, int column) const;

    fb::DataSet* m_ds = nullptr;
    core::GridColumns m_columns;
    std::unique_ptr<core::DataSetModel> m_model;
    bool m_multi = false;
    QString m_search;
    bool m_syncing = false;
    bool m_inSearch = false;
    bool m_inGeometries = false;
    TNKGridFooter* m_footer = nullptr;
    QList<std::pair<QString, std::function<QString(const fb::DataSet&)>>> m_footers;
};
