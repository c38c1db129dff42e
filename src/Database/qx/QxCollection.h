/*
 * Keeps key/value pairs in one list in the order they were added; key lookups scan it from the
 * front, so their cost grows with the count, and insert scans first, which keeps each key unique.
 */
#pragma once

#include <QList>
#include <QPair>

namespace qx {

// An insertion-ordered list of key/value pairs, reached by position or key.
template <class Key, class Value>
class QxCollection
{
public:
    long count() const { return long(m_items.size()); }
    bool empty() const { return m_items.isEmpty(); }

    bool exist(const Key& key) const { return indexOf(key) >= 0; }

    // False (nothing changed) when the key is already there.
    bool insert(const Key& key, const Value& value)
    {
        if (exist(key))
            return false;
        m_items.append(qMakePair(key, value));
        return true;
    }

    Value getByIndex(long index) const
    {
        // An index outside 0 to count() - 1 gives a default-made Value, which is null for a
        // pointer type.
        return (index >= 0 && index < count()) ? m_items.at(int(index)).second : Value();
    }
    Key getKeyByIndex(long index) const
    {
        return (index >= 0 && index < count()) ? m_items.at(int(index)).first : Key();
    }
    Value getByKey(const Key& key) const
    {
        const int i = indexOf(key);
        // A missing key and a stored default Value look the same here; exist() tells them apart.
        return i >= 0 ? m_items.at(i).second : Value();
    }

private:
    int indexOf(const Key& key) const
    {
        for (int i = 0; i < m_items.size(); ++i)
            if (m_items.at(i).first == key)
                return i;
        return -1;
    }

    QList<QPair<Key, Value>> m_items;
};

} // namespace qx
