#pragma once

// The blood-typing worker as the start-up calls it. The analysis is not part
// of this build, so it keeps no photographs and prunes nothing.
class BloodTypeAlgoThread
{
public:
    static void DeleteOlderImages();
};
