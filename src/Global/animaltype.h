#pragma once

// Species of a patient test, stored as an int. The written forms (display,
// database, LIS, cloud and hub) are kept by ResultInterface.
enum EAnimalType {
    ANIMAL_UNKNOWN = -1, // not chosen
    ANIMAL_CAT = 0,
    ANIMAL_DOG = 1,
    ANIMAL_HORSE = 2,
    ANIMAL_OTHER = 3
};
