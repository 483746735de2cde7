#include "tutorial/TutorialMessage.h"

void TutorialMessage::PopulateText(const std::string& text)
{
    currentTutorialString = text;
    if (Text* label = tutorialDescriptionTxt.Get()) label->text = text;
}
