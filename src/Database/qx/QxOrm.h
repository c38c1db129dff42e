#pragma once

// The ORM of the program: class registration, the class registry, the
// database settings with one connection per thread, bound queries and the
// persistence operations of qx::dao.

#include "Database/qx/QxClass.h"
#include "Database/qx/QxDao.h"
#include "Database/qx/QxSqlDatabase.h"
#include "Database/qx/QxSqlQuery.h"
