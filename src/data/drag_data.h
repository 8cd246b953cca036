#pragma once

#include "base/record.h"

namespace zendalo {

/// One sample of the pointer while a step is answered.
struct DragData {
    /// The outcome of a stroke, as the question type reports it.
    static constexpr int notSet = -1, neutral = 0, correct = 1, wrong = 2;

    int index = 0;  ///< The stroke's number within the step.
    int category = notSet;
    bool isOnCorrectAnswer = true;  ///< False for the tries before the last.
    std::string creationDateTime;
    float posX = 0, posY = 0;
    float touchPressure = -1;

    RECORD_FIELDS(index, category, isOnCorrectAnswer, creationDateTime, posX, posY, touchPressure)
};

/// The samples of one answered step.
struct DragDataSet {
    std::string appVersion;
    std::string creationDateTime;
    std::vector<DragData> dragData;

    RECORD_FIELDS(appVersion, creationDateTime, dragData)
};

// The tree that groups the sets. Each Get... returns the first match, and appends one when there is none.

struct DerivedQuestionDragData {
    int _index = 0;
    std::vector<DragDataSet> dragDataSets;

    RECORD_FIELDS(_index, dragDataSets)
};

struct QuestionDragData {
    int _index = 0;
    std::string _questionManagerCategory;
    std::vector<DerivedQuestionDragData> derivedQuestionDragData;

    DerivedQuestionDragData& GetDerivedQuestionDragData(int derivedIndex);

    RECORD_FIELDS(_index, _questionManagerCategory, derivedQuestionDragData)
};

struct ContentDragData {
    int _index = 0;
    std::vector<QuestionDragData> questionDragData;

    QuestionDragData& GetQuestionDragData(int questionIndex, const std::string& questionManagerCategory);

    RECORD_FIELDS(_index, questionDragData)
};

struct DragDataByLevel {
    std::string _level;
    std::vector<ContentDragData> contentDragData;

    ContentDragData& GetContentDragData(int contentIndex);

    RECORD_FIELDS(_level, contentDragData)
};

/// The root of a trace file, and of a day's upload.
struct DragDataHolder {
    std::string _deviceModel, _deviceName;
    float _dpi = 0, _screenWidth = 0, _screenHeight = 0;
    std::vector<DragDataByLevel> _userLevels;

    /// An empty holder that names this device. For the main thread.
    static DragDataHolder ForThisDevice();

    DragDataByLevel& GetDragDataByLevel(const std::string& userLevel);

    RECORD_FIELDS(_deviceModel, _deviceName, _dpi, _screenWidth, _screenHeight, _userLevels)
};

/// The body of a day's upload.
struct SerializedDragData {
    DragDataHolder data;
    std::string userId, appType, date;

    RECORD_FIELDS(data, userId, appType, date)
};

struct DragDataByDate {
    std::string date;
    DragDataHolder dragDataHolder;

    RECORD_FIELDS(date, dragDataHolder)
};

struct DragDataByDateList {
    std::vector<DragDataByDate> list;

    /// A new day starts from `emptyHolder`.
    DragDataByDate& GetDragDataByDate(const std::string& date, const DragDataHolder& emptyHolder);

    RECORD_FIELDS(list)
};

}  // namespace zendalo
