#pragma once

#include "questions/question_manager.h"
#include "runtime/input.h"
#include "runtime/visuals.h"

namespace zendalo {

class ConnectLinesQManager;

/// An endpoint of a line: pressed, it draws its own line after the finger, and sliding onto another endpoint closes
/// it. It is an element of a step, so its manager sits two levels up.
class ConnectLinesQObject final : public Component, public PointerListener {
public:
    static constexpr int noGroup = -1;

    static void Describe(Type<ConnectLinesQObject>& type);

    /// Point 0 stays at the anchor; point 1 is the moving end.
    Ref<LineRenderer> lineRenderer;
    Ref<Object> linePos;      ///< The anchor where lines start and end.
    int objectNum = noGroup;  ///< The group: another endpoint of the same group is its match.
    /// The outline, and a second part that takes the whole colour when selected.
    std::vector<Ref<Image>> outLineImage;
    Color baseColor = white, SelectColor = white;

    Vec3 dist;                 ///< The anchor's screen point at the last change of selection.
    Vec3 dragPos;              ///< The moving end, in the world.
    float posX = 0, posY = 0;  ///< From the anchor to the pointer, in pixels, at the last change of selection.
    bool isSelected = false;
    bool incorrectObject = false;  ///< It belongs to no group.

    /// Selects it, or lets it go and gives its line back to the anchor.
    void SelectQObject();
    void SelectObjectChagedColor();
    void UnSelectObjectResetColor();
    /// A right connection: it takes no more lines.
    void CorrectSetting();
    /// Where its lines start and end, in the world.
    Vec2 Anchor() const { return linePos->Position(); }
    /// Puts the moving end of its line at a point of the world.
    void SetLineEnd(Vec2 worldPoint);

private:
    Ref<ConnectLinesQManager> clQManager;
    bool isFirstEnable = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnPress() override;
    void OnDrag() override;
    void OnRelease() override;
};

/// Join each endpoint to the other one of its group with a line. A line to any other endpoint is wrong.
class ConnectLinesQManager final : public QuestionManager {
public:
    static void Describe(Type<ConnectLinesQManager>& type);

    /// True gives the outcomes at once; false gives a wrong one after 0.1 s and a solved step after 0.3 s.
    bool isAnswerCheckDelay = false;
    int maxPackageNumber = 0;  ///< The number of groups.

    /// In the order of selection; at most two.
    std::vector<Ref<ConnectLinesQObject>> selectedObjectList;
    /// For each group, its endpoints that are not connected.
    std::vector<int> answerNumber;
    int selectedNum = ConnectLinesQObject::noGroup;  ///< The group of the endpoint where the line starts.
    int dragDataIndex = 0;                           ///< The stroke of the last press.

    /// The line that started from the first selected endpoint has reached the second.
    void CheckAnswer();
    /// Lets both selected endpoints go.
    void ResetObject();
    bool isAnswer() const;
    bool isAllCorrected() const {
        return std::ranges::all_of(answerNumber, [](int left) { return left == 0; });
    }
    /// The count of a group, or nothing for an endpoint of none.
    void AddToGroup(int group, int change);

private:
    void OnCreate() override { answerNumber.assign(maxPackageNumber, 0); }
    void ResetAfterWrongAnswer() override { ReleaseSelected(); }
    void ReleaseSelected();
};

}  // namespace zendalo
