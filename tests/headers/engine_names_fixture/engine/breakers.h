#pragma once

// One name of each kind off the table, each beside one that keeps to it or is excepted.
namespace engine::Bad_space {

enum class Ease { InQuad, OutQuad };
enum class Mode { running, Stopped };
constexpr int kFine = 1;
constexpr int tooLoose = 2;
struct good_type {};
using Fine = int;

class Widget {
  public:
    bool IsReady() const;
    bool IsOpen() const;
    bool isShut() const;
    int Count() const; // a noun: the check cannot tell, the reviewer does
    void Open();
    void set_size(int size);
    static const Widget Default;
    int width = 0;
    int Height = 0;
    static Event OnTapped;

  protected:
    virtual void Begin() = 0;

  private:
    void rebuild();
    void Rebuild();
    int size_ = 0;
    int depth;
};

} // namespace engine::Bad_space
