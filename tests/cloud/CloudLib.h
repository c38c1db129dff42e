#pragma once

// The callback object registered with the stand-in cloud library, and its
// operations called the way the library calls them: from the library's own
// thread, never the test's.

#include "Cloud/httpcommonlibimpl.h"

#include <HttpCommonLibStandIn.h>

#include <QtTest/QtTest>

#include <functional>
#include <thread>

namespace cloudlib {

// Registers a fresh callback object for as long as it lives.
class Registered
{
public:
    Registered()
    {
        HttpCommonStandIn::reset();
        setHttpCommonLib(&m_impl);
    }
    ~Registered() { HttpCommonStandIn::reset(); }

    // Runs fn with the registered object on the library's thread; false when
    // it did not run there.
    bool call(const std::function<void(HttpCommonLib&)>& fn)
    {
        const std::thread::id test = std::this_thread::get_id();
        bool elsewhere = false;
        const bool ran = HttpCommonStandIn::runOnLibraryThread([&](HttpCommonLib& lib) {
            elsewhere = std::this_thread::get_id() != test;
            fn(lib);
        });
        return ran && elsewhere;
    }

    HttpCommonLibImpl& impl() { return m_impl; }

private:
    HttpCommonLibImpl m_impl;
};

} // namespace cloudlib
