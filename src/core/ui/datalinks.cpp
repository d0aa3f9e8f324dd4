/*
 * Links editors to the fields of one data set in both directions. As an observer of the data set,
 * it reshows every linked editor through refresh when the set resets, moves or changes its current
 * row. Each editor's own change signal calls write, which sets the field and then reshows the
 * other editors. The m_writing flag stops a value being shown from being written back.
 */
#include "datalinks.h"

#include "core/decimal.h"
#include "core/nkdm.h"
#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkmemo.h"
#include "core/ui/nknumbereditEh.h"

#include <QLabel>

using namespace core;

DataLinks::DataLinks(QObject* parent) : QObject(parent) {}

DataLinks::~DataLinks() {
    // Detaches from the data set so it no longer notifies this object after it is gone.
    if (m_ds)
        m_ds->removeObserver(this);
}

void DataLinks::setDataSet(fb::DataSet* ds) {
    // The old data set is detached before the new one is attached. refresh then shows the new row,
    // or does nothing when there is no set or it is closed.
    if (m_ds)
        m_ds->removeObserver(this);
    m_ds = ds;
    if (m_ds)
        m_ds->addObserver(this);
    refresh();
}

void DataLinks::write(QWidget* from, const QString& field, const fb::Value& v) {
    // A change that arrives while a value is being shown or written is dropped; this is what stops
    // showing from feeding back into the row.
    if (!m_ds || m_writing)
        return;
    m_writing = true;
    try {
        m_ds->setValue(field, v);
    } catch (const std::exception& e) {
        // The flag is cleared first because refresh returns at once while it is set.
        m_writing = false;
        // A row locked by another user (or any refusal to start the edit): say so and show the row again.
        if (TNKDm* dm = TNKDm::instance())
            dm->ShowDBError(e);
        refresh();
        return;
    }
    // The editor written from keeps its text as typed; the others show the row anew.
    for (const Link& l : m_links)
        if (l.editor && l.show && l.editor != from) {
            // Signals are blocked so that showing the value does not start another write.
            const QSignalBlocker block(l.editor);
            l.show(m_ds->value(l.field));
        }
    m_writing = false;
}

void DataLinks::bind(QWidget* editor, const QString& field) {
    // Rebinding an editor replaces its earlier link, so each editor has at most one link.
    unbind(editor);
    Link link{editor, field.toUpper(), nullptr};
    const QString f = link.field;
    if (auto* num = qobject_cast<TNKNumberEditEh*>(editor)) {
        link.show = [num](const fb::Value& v) {
            if (v.isNull())
                num->setValue(std::nullopt);
            else {
                // A value without a scale is read as an integer at scale 0: 5 becomes Scaled{5,
                // 0}.
                const fb::Scaled s = v.is<fb::Scaled>() ? v.get<fb::Scaled>() : fb::Scaled{v.toInt(), 0};
                num->setValue(Decimal::fromScaled(s.value, s.scale));
            }
        };
        connect(num, &TNKNumberEditEh::valueChanged, this, [this, num, f] {
            const auto v = num->Value();
            // An empty editor writes a null value.
            write(num, f, v ? fb::Value(fb::Scaled{v->scaledValue(), v->scale()}) : fb::Value());
        });
    } else if (auto* date = qobject_cast<TNKDateTimeEditEh*>(editor)) {
        link.show = [date](const fb::Value& v) { date->setValue(v.toDate()); };
        connect(date, &TNKDateTimeEditEh::dateChanged, this,
                [this, date, f] { write(date, f, date->Value()); });
    } else if (auto* combo = qobject_cast<TNKComboBoxEh*>(editor)) {
        link.show = [combo](const fb::Value& v) { combo->setKeyValue(v.toString()); };
        connect(combo, qOverload<int>(&QComboBox::activated), this,
                [this, combo, f] { write(combo, f, combo->keyValue().toString()); });
    } else if (auto* check = qobject_cast<TNKCheckBoxEh*>(editor)) {
        link.show = [check](const fb::Value& v) {
            check->setValue(v.isNull() ? QVariant() : QVariant(v.toString()));
        };
        connect(check, &QCheckBox::clicked, this, [this, check, f] {
            const QVariant v = check->value();
            write(check, f, v.isNull() ? fb::Value() : fb::Value(v.toString()));
        });
    } else if (auto* memo = qobject_cast<TNKMemo*>(editor)) {
        link.show = [memo](const fb::Value& v) {
            if (memo->toPlainText() != v.toString())
                memo->setPlainText(v.toString());
        };
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, f] {
            // Writes only when the document reports itself modified.
            if (memo->document()->isModified())
                write(memo, f, memo->toPlainText());
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        link.show = [edit](const fb::Value& v) {
            if (edit->text() != v.toString())
                edit->setText(v.toString());
        };
        connect(edit, &QLineEdit::textEdited, this, [this, edit, f] { write(edit, f, edit->text()); });
    } else if (auto* label = qobject_cast<QLabel*>(editor)) {
        // A label gets no change connection, so it only shows the value.
        link.show = [label](const fb::Value& v) { label->setText(v.toString()); };
    }
    m_links.push_back(link);
    if (m_ds && m_ds->isOpen() && link.show) {
        // Showing the value is not an edit: a memo reports its new text as a change, which would put the
        // data set into edit and lock the row before the user touched anything.
        const QSignalBlocker block(editor);
        // The flag is saved and restored rather than cleared, so a bind made during a refresh or
        // write leaves that operation's guard in place.
        const bool writing = m_writing;
        m_writing = true;
        link.show(m_ds->value(f));
        m_writing = writing;
    }
}

void DataLinks::unbind(QWidget* editor) {
    for (auto it = m_links.begin(); it != m_links.end(); ++it)
        if (it->editor == editor) {
            // Drops every connection from this editor to this object, which is all bind made.
            disconnect(editor, nullptr, this, nullptr);
            m_links.erase(it);
            return;
        }
}

QString DataLinks::fieldOf(const QWidget* editor) const {
    for (const Link& l : m_links)
        if (l.editor == editor)
            return l.field;
    return {};
}

// Case-insensitive because fields are stored upper-cased.
QWidget* DataLinks::editorOf(const QString& field) const {
    for (const Link& l : m_links)
        if (l.field.compare(field, Qt::CaseInsensitive) == 0)
            return l.editor;
    return nullptr;
}

void DataLinks::refresh() {
    if (!m_ds || !m_ds->isOpen() || m_writing)
        return;
    m_writing = true;
    for (const Link& l : m_links)
        if (l.editor && l.show) {
            const QSignalBlocker block(l.editor);
            l.show(m_ds->value(l.field));
        }
    m_writing = false;
}

void DataLinks::rowChanged(int row) {
    // Only a change to the current row affects what the editors show.
    if (m_ds && row == m_ds->position())
        refresh();
}
