#pragma once
#include "fb/dataset.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// Binds editors to the fields of one data set (the card's data source): an editor shows the current
// row's value and a change in the editor is written into the row, which puts the data set into edit.
class DataLinks : public QObject, private fb::DataSet::Observer {
    Q_OBJECT
public:
    explicit DataLinks(QObject* parent = nullptr);
    ~DataLinks() override;

    void setDataSet(fb::DataSet* ds);
    fb::DataSet* dataSet() const { return m_ds; }

    // An editor of any of the program's kinds; read-only editors only show the value.
    void bind(QWidget* editor, const QString& field);
    void unbind(QWidget* editor);
    QString fieldOf(const QWidget* editor) const;
    QWidget* editorOf(const QString& field) const;
    // Shows the current row in every editor.
    void refresh();

private:
    struct Link {
        QPointer<QWidget> editor;
        QString field;
        std::function<void(const fb::Value&)> show;
    };
    // Writes the editor's value into the row; the other editors then show the row as it now is (its
    // calculated fields follow what was typed).
    void write(QWidget* from, const QString& field, const fb::Value& v);
    void reset() override { refresh(); }
    void rowChanged(int row) override;
    void positionChanged(int) override { refresh(); }
    void stateChanged() override {}

    fb::DataSet* m_ds = nullptr;
    std::vector<Link> m_links;
    bool m_writing = false;
};
