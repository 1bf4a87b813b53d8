/*
 * Keeps a scrolling log and a command history, and draws them with an input line as an ImGui
 * panel. Enter in the input line leads to Submit, which echoes the command, runs it through the
 * console and copies what the console wrote to the shared stream into the log. Focus and scrolling
 * are requested through flags that the next drawn panel acts on and clears.
 */
#include "engine/ui_draw/console_overlay.h"

#include <cstring>
#include <imgui.h>

namespace engine {
namespace {
constexpr std::size_t kKeptLines = 400;
}

// The console is given stream_, which is declared before it in the class and so is already built
// here.
ConsoleOverlay::ConsoleOverlay(World& world, const UiFonts& fonts)
    : fonts_(fonts), console_(world, stream_) {}

void ConsoleOverlay::Toggle() {
    visible_ = !visible_;
    focusInput_ = visible_;
}

// Splits the text at newlines, so "a\nb\n" adds two lines and empty text adds none. Past
// kKeptLines the oldest lines are dropped.
void ConsoleOverlay::keep(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        output_.push_back(line);
    while (output_.size() > kKeptLines)
        output_.pop_front();
    scrollToEnd_ = true;
}

// A line that is empty or only spaces is ignored, and enters neither the log nor the history.
void ConsoleOverlay::Submit(const std::string& line) {
    if (line.find_first_not_of(' ') == std::string::npos) return;
    keep("> " + line);
    history_.push_back(line);
    historyPos_ = -1;
    // Emptying the buffer keeps the last command's output from being logged again; clear() resets
    // the stream's error flags, which str() leaves alone.
    stream_.str({});
    stream_.clear();
    console_.Execute(line, ++lineNumber_);
    keep(stream_.str());
}

int ConsoleOverlay::onInputEvent(ImGuiInputTextCallbackData* data) {
    auto* self = static_cast<ConsoleOverlay*>(data->UserData);
    if (data->EventFlag != ImGuiInputTextFlags_CallbackHistory || self->history_.empty()) return 0;
    const int count = int(self->history_.size());
    // A position of -1 means no entry is being recalled. With three entries, Up gives 2, 1, 0 and
    // stays at 0; Down from 2 returns to -1, which leaves the input line empty.
    if (data->EventKey == ImGuiKey_UpArrow)
        self->historyPos_ = self->historyPos_ < 0 ? count - 1 : std::max(0, self->historyPos_ - 1);
    else if (data->EventKey == ImGuiKey_DownArrow && self->historyPos_ >= 0)
        self->historyPos_ = self->historyPos_ + 1 >= count ? -1 : self->historyPos_ + 1;
    data->DeleteChars(0, data->BufTextLen);
    if (self->historyPos_ >= 0) data->InsertChars(0, self->history_[std::size_t(self->historyPos_)].c_str());
    return 0;
}

void ConsoleOverlay::Draw() {
    if (!visible_) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({screen.x, screen.y * 0.45f});
    ImGui::SetNextWindowBgAlpha(0.9f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings;
    ImGui::PushFont(fonts_.mono);
    if (ImGui::Begin("Console", nullptr, flags)) {
        const float inputHeight = ImGui::GetFrameHeightWithSpacing();
        // The negative height makes the child stop short of the window's bottom, leaving one row
        // for the input.
        ImGui::BeginChild("output", {0, -inputHeight}, false);
        for (const std::string& line : output_) {
            const bool failed = line.rfind("FAIL", 0) == 0 || line.rfind("ERROR", 0) == 0;
            if (failed) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 120, 110, 255));
            ImGui::TextUnformatted(line.c_str());
            if (failed) ImGui::PopStyleColor();
        }
        // Has to follow the last line, because it scrolls to the current cursor position.
        if (scrollToEnd_) ImGui::SetScrollHereY(1.0f);
        scrollToEnd_ = false;
        ImGui::EndChild();
        ImGui::SetNextItemWidth(-1);
        // Applies to the next widget, so it must come right before the InputText.
        if (focusInput_) ImGui::SetKeyboardFocusHere();
        focusInput_ = false;
        const ImGuiInputTextFlags inputFlags =
            ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory;
        if (ImGui::InputText("##command", input_, sizeof input_, inputFlags, &ConsoleOverlay::onInputEvent,
                             this)) {
            Submit(input_);
            input_[0] = '\0';
            focusInput_ = true;
        }
    }
    // ImGui wants End called even when Begin returned false, so it stands outside the if.
    ImGui::End();
    ImGui::PopFont();
}

} // namespace engine
