#pragma once
// CDetailEdit<T>: how a detail dialog edits one plan object. Its fields are
// exchanged with a working object, never with the plan's: a copy of the
// object being edited, or the new object being made. Only OK hands the work
// to the plan (Keep): the plan's list takes a new object, the edited object
// takes the copy's values. A dialog that ends any other way drops the working
// object, so Cancel leaves the plan as it was.

#include <cassert>
#include <memory>
#include <utility>

template <class T>
class CDetailEdit {
public:
    // How an edited object takes the copy's values unless a dialog says
    // otherwise: every member, by assignment.
    struct AssignValues {
        void operator()(T& edited, const T& working) const { edited = working; }
    };

    // Nothing to work on yet; the dialog sets it once it knows what it edits.
    CDetailEdit() = default;
    // Editing `edited` on a copy made by its copy constructor.
    explicit CDetailEdit(T& edited) : CDetailEdit(edited, std::make_unique<T>(edited)) {}
    // Editing `edited` on the copy given (a clone of a derived object, or a
    // copy prepared for the dialog).
    CDetailEdit(T& edited, std::unique_ptr<T> copy)
        : m_edited(&edited), m_owned(std::move(copy)), m_working(m_owned.get()) {}
    // Creating `made`, which the plan's list takes on OK.
    explicit CDetailEdit(std::unique_ptr<T> made) : m_owned(std::move(made)), m_working(m_owned.get()) {}

    bool IsNew() const { return m_edited == nullptr; }
    explicit operator bool() const { return m_working != nullptr; }
    // The plan's object being edited; null for a new one.
    T* Edited() const { return m_edited; }
    // What the fields are exchanged with; once a new object is kept, the
    // object in the plan's list.
    T& Working() const {
        assert(m_working);
        return *m_working;
    }

    // OK: an edited object takes the working copy's values through
    // replace(edited, working); a new one is added to `list` (any list with
    // Add(std::unique_ptr<...>)). False, with nothing stored, when a new
    // object has no list to go to: the plan took nothing, so the dialog must
    // not end as if it had. Keeping again stores nothing twice.
    template <class List, class Replace = AssignValues>
    bool Keep(List* list, Replace replace = {}) {
        if (m_edited) return KeepEdited(replace);
        if (!m_working) return false;
        if (!m_owned) return true;
        if (!list) return false;
        list->Add(std::move(m_owned));
        return true;
    }

    // OK of a dialog that never creates (its opener owns the object): the
    // edited object takes the working copy's values; false when there is
    // none to take them.
    template <class Replace = AssignValues>
    bool KeepEdited(Replace replace = {}) {
        if (!m_edited || !m_working) return false;
        replace(*m_edited, std::as_const(*m_working));
        return true;
    }

private:
    T* m_edited = nullptr;
    // The working object while the dialog owns it: always when editing, until
    // Keep when creating.
    std::unique_ptr<T> m_owned;
    T* m_working = nullptr;
};
