/*
 * Fills the reference range table with default rows for four species and holds the corrections
 * that bring stored rows to newer values. The corrections fetch rows through the ORM, change them
 * in memory and save them back, so the table is the only state they share. The horse and ACT
 * updates count a missing row as success and return false on a database error. Order matters for
 * ACT: addActRange writes 90 to 140 for every species, so the narrower Dog and Cat ranges have to
 * be applied after it.
 */
#include "Database/Database.h"
#include "Database/ReferenceRangeTable.h"

namespace {

using RangeList = QList<QSharedPointer<ReferenceRangeTable>>;

const QString kAct = QStringLiteral("ACT");
const QString kHorse = QStringLiteral("Horse");

// Builds a row in memory only. Its id stays 0, so saving it inserts a new row, and the item's name
// serves as both main and sub-item.
QSharedPointer<ReferenceRangeTable> makeRow(const QString& item, const QString& species, float lowRef, float upRef,
                                            float lowLimit, float upLimit, int decimals, const QString& unit)
{
    auto r = QSharedPointer<ReferenceRangeTable>::create();
    r->mainItemName = item;
    r->subItemName = item;
    r->animalType = species;
    r->lowwerReference = lowRef;
    r->upperReference = upRef;
    r->lowwerLimit = lowLimit;
    r->upperLimit = upLimit;
    r->decPrecision = Decimals(decimals);
    r->uint = unit;
    return r;
}

// The five default rows of a species, in the order aPTT, PT, FIB, TT, ACT.
RangeList defaultRows(const QString& species)
{
    const QString s = QStringLiteral("s");
    const QString gl = QStringLiteral("g/L");
    RangeList rows;
    // Horses have their own values for the first four items, for example a FIB limit of 20 instead
    // of 6.
    if (species == kHorse) {
        rows << makeRow(QStringLiteral("aPTT"), species, 21.3f, 49.4f, 7, 120, 1, s)
             << makeRow(QStringLiteral("PT"), species, 15.1f, 22.1f, 7, 90, 1, s)
             << makeRow(QStringLiteral("FIB"), species, 1.27f, 3.0f, 0.5f, 20, 2, gl)
             << makeRow(QStringLiteral("TT"), species, 14.4f, 19.4f, 7, 50, 1, s)
             << makeRow(kAct, species, 90, 140, 60, 540, 0, s);
        return rows;
    }
    // Among the other species only ACT differs: Dog gets 86 to 121, Cat 74 to 140, and any other
    // name, "Other" included, keeps 90 to 140.
    float actLow = 90, actUp = 140;
    if (species == QLatin1String("Dog")) {
        actLow = 86;
        actUp = 121;
    } else if (species == QLatin1String("Cat")) {
        actLow = 74;
        actUp = 140;
    }
    rows << makeRow(QStringLiteral("aPTT"), species, 21, 59, 7, 120, 1, s)
         << makeRow(QStringLiteral("PT"), species, 15, 34, 7, 90, 1, s)
         << makeRow(QStringLiteral("FIB"), species, 1.0f, 3.2f, 0.5f, 6, 2, gl)
         << makeRow(QStringLiteral("TT"), species, 12, 33, 7, 50, 1, s)
         << makeRow(kAct, species, actLow, actUp, 60, 540, 0, s);
    return rows;
}

bool ok(const QSqlError& e) { return e.type() == QSqlError::NoError; }

QSqlError fetchBySpeciesAndItem(const QString& species, const QString& item, RangeList& rows)
{
    qx::QxSqlQuery q(QStringLiteral("WHERE animalType =:animalType AND subItemName =:subItemName"));
    q.bind(QStringLiteral(":animalType"), species);
    q.bind(QStringLiteral(":subItemName"), item);
    return qx::dao::fetch_by_query(q, rows);
}

QSqlError fetchByItem(const QString& item, RangeList& rows)
{
    qx::QxSqlQuery q(QStringLiteral("WHERE subItemName =:subItemName"));
    q.bind(QStringLiteral(":subItemName"), item);
    return qx::dao::fetch_by_query(q, rows);
}

// The procedure shared by updateLimitRange and updateHorseRange.
bool changeHorseFib(const QString& name, const std::function<void(ReferenceRangeTable&)>& change)
{
    LOG_INFO("sql", name);
    RangeList rows;
    const QSqlError fetchError = fetchBySpeciesAndItem(kHorse, QStringLiteral("FIB"), rows);
    if (!ok(fetchError)) {
        LOG_INFO("sql", QStringLiteral("query Error:") + fetchError.text());
        rows.clear();
    }
    // A failed fetch also arrives here, its list cleared: it returns false, while a successful
    // fetch without a row returns true.
    if (rows.isEmpty()) {
        LOG_INFO("sql", QStringLiteral("rangeList.isEmpty()"));
        return ok(fetchError);
    }
    // Relies on there being one FIB row for horses: only the first is changed and saved.
    QSharedPointer<ReferenceRangeTable> first = rows.first();
    change(*first);
    const QSqlError e = qx::dao::save(first);
    if (!ok(e)) {
        LOG_INFO("sql", QStringLiteral("query Error:") + e.text());
        return false;
    }
    return true;
}

} // namespace

bool initReferenceRange()
{
    bool done = createTable<ReferenceRangeTable>(QStringLiteral("ReferenceRangeTable"));
    // The call stands before "&& done", so a failure with one species does not keep the later ones
    // from being filled.
    for (const char* species : {"Dog", "Cat", "Other", "Horse"})
        done = addAnimalRange(QString::fromLatin1(species)) && done;
    return done;
}

// Adds the five defaults only when the species has no row at all. A single stored row, say PT
// alone, is enough to leave the species as it is, so edited ranges are not overwritten.
bool addAnimalRange(QString animalType)
{
    RangeList found;
    qx::QxSqlQuery q(QStringLiteral("WHERE animalType =:animalType"));
    q.bind(QStringLiteral(":animalType"), animalType);
    const QSqlError fetchError = qx::dao::fetch_by_query(q, found);
    if (!ok(fetchError)) {
        LOG_INFO("sql", QStringLiteral("query Error:") + fetchError.text());
        found.clear();
    }
    if (!found.isEmpty()) {
        LOG_INFO("sql", animalType + QStringLiteral(" chkRangeList.size() > 0"));
        return true;
    }
    LOG_INFO("sql", QStringLiteral("Add ") + animalType + QStringLiteral(" Range"));
    RangeList rows = defaultRows(animalType);
    // False after a failed fetch too, even if the defaults were then saved.
    return ok(qx::dao::save(rows)) && ok(fetchError);
}

// Renames the old item spellings in both name columns. The horse FIB updates search by the new
// spelling "FIB". A second run finds nothing to rename, since the comparisons are case-sensitive.
bool updateRefRange()
{
    LOG_INFO("sql", QStringLiteral("updateRefRange"));
    RangeList rows;
    if (!ok(qx::dao::fetch_all(rows)))
        return false;
    const QString oldAptt = QStringLiteral("APTT"), aptt = QStringLiteral("aPTT");
    const QString oldFib = QStringLiteral("Fib"), fib = QStringLiteral("FIB");
    for (auto& r : rows) {
        if (r->mainItemName == oldAptt)
            r->mainItemName = aptt;
        if (r->subItemName == oldAptt)
            r->subItemName = aptt;
        if (r->mainItemName == oldFib)
            r->mainItemName = fib;
        if (r->subItemName == oldFib)
            r->subItemName = fib;
    }
    // Saves the whole list, including rows whose names did not change.
    return ok(qx::dao::save(rows));
}

// Gives a stored horse FIB row the upper limit that defaultRows uses for new ones; its reference
// range stays.
bool updateLimitRange()
{
    return changeHorseFib(QStringLiteral("updateLimitRange"), [](ReferenceRangeTable& r) { r.upperLimit = 20.0f; });
}

// The counterpart for the reference range, again with the values of defaultRows; the limits stay.
bool updateHorseRange()
{
    return changeHorseFib(QStringLiteral("updateHorseRange"), [](ReferenceRangeTable& r) {
        r.lowwerReference = 1.27f;
        r.upperReference = 3.0f;
    });
}

// Ensures an ACT row for each of the four species. Existing ACT rows are reset to the standard as
// well, so a Dog range of 86 to 121 becomes 90 to 140 until updateActReferenceRange runs.
bool addActRange()
{
    LOG_INFO("sql", QStringLiteral("addActRange"));
    bool done = true;
    for (const char* name : {"Dog", "Cat", "Other", "Horse"}) {
        const QString species = QString::fromLatin1(name);
        RangeList rows;
        const QSqlError fetchError = fetchBySpeciesAndItem(species, kAct, rows);
        if (!ok(fetchError)) {
            LOG_INFO("sql", QStringLiteral("query Error:") + fetchError.text());
            done = false;
            // The remaining species are still handled; the result is false all the same.
            continue;
        }
        const auto standard = makeRow(kAct, species, 90, 140, 60, 540, 0, QStringLiteral("s"));
        QSqlError e;
        if (rows.isEmpty()) {
            e = qx::dao::save(standard);
        } else {
            for (auto& r : rows) {
                // The assignment copies the standard's id of 0 too. Without the row's own key put
                // back, the save would insert a duplicate instead of updating.
                const long key = r->id;
                *r = *standard;
                r->id = key;
            }
            e = qx::dao::save(rows);
        }
        if (!ok(e)) {
            LOG_INFO("sql", QStringLiteral("save Error:") + e.text());
            done = false;
        }
    }
    return done;
}

bool updateActReferenceRange()
{
    LOG_INFO("sql", QStringLiteral("updateActReferenceRange"));
    // Both calls run before the results are combined, so a failure for Dog does not skip Cat.
    const bool dog = updateActReferenceRange(QStringLiteral("Dog"), 86.0f, 121.0f);
    const bool cat = updateActReferenceRange(QStringLiteral("Cat"), 74.0f, 140.0f);
    return dog && cat;
}

// Sets the reference range on every ACT row of the species and leaves the limits, 60 to 540 by
// default, alone.
bool updateActReferenceRange(const QString& animalType, float lower, float upper)
{
    RangeList rows;
    const QSqlError fetchError = fetchBySpeciesAndItem(animalType, kAct, rows);
    if (!ok(fetchError)) {
        LOG_INFO("sql", QStringLiteral("query Error:") + fetchError.text());
        return false;
    }
    if (rows.isEmpty()) {
        LOG_INFO("sql", QStringLiteral("%1 ACT range is empty").arg(animalType));
        return true;
    }
    for (auto& r : rows) {
        r->lowwerReference = lower;
        r->upperReference = upper;
    }
    const QSqlError e = qx::dao::save(rows);
    if (!ok(e)) {
        LOG_INFO("sql", QStringLiteral("save Error:") + e.text());
        return false;
    }
    return true;
}

// Sets the upper limit on the ACT rows of all species at once, as the fetch filters by item only;
// reference ranges stay.
bool updateActRange()
{
    LOG_INFO("sql", QStringLiteral("updateActRange"));
    RangeList rows;
    const QSqlError fetchError = fetchByItem(kAct, rows);
    if (!ok(fetchError)) {
        LOG_INFO("sql", QStringLiteral("query Error:") + fetchError.text());
        return false;
    }
    if (rows.isEmpty()) {
        LOG_INFO("sql", QStringLiteral("ACT rangeList.isEmpty()"));
        return true;
    }
    for (auto& r : rows)
        r->upperLimit = 540.0f;
    const QSqlError e = qx::dao::save(rows);
    if (!ok(e)) {
        LOG_INFO("sql", QStringLiteral("save Error:") + e.text());
        return false;
    }
    return true;
}
