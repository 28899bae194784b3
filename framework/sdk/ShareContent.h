#pragma once
// What to share: texts, links and media paths, and which kind of content it is (one of the
// SDK_SHARE_CONTENT_TYPE_ kinds of AnySDKDefine; a web page unless set). Each field has an
// accessor pair and a Set operation that does the same as the setter accessor.
#include <string>
#include <string_view>

namespace Kestrel::Framework::SDK {

class ShareContent {
public:
    // Accessors.
    const std::string& Title() const { return m_Title; }
    void Title(std::string_view value) { m_Title = value; }
    const std::string& Text() const { return m_Text; }
    void Text(std::string_view value) { m_Text = value; }
    const std::string& Url() const { return m_Url; }
    void Url(std::string_view value) { m_Url = value; }
    const std::string& ImagePath() const { return m_ImagePath; }
    void ImagePath(std::string_view value) { m_ImagePath = value; }
    const std::string& ImageUrl() const { return m_ImageUrl; }
    void ImageUrl(std::string_view value) { m_ImageUrl = value; }
    const std::string& MusicUrl() const { return m_MusicUrl; }
    void MusicUrl(std::string_view value) { m_MusicUrl = value; }
    int ShareContentType() const { return m_ShareContentType; }
    void ShareContentType(int value) { m_ShareContentType = value; }

    // Setter operations.
    void SetTitle(std::string_view value) { Title(value); }
    void SetText(std::string_view value) { Text(value); }
    void SetUrl(std::string_view value) { Url(value); }
    void SetImagePath(std::string_view value) { ImagePath(value); }
    void SetImageUrl(std::string_view value) { ImageUrl(value); }
    void SetMusicUrl(std::string_view value) { MusicUrl(value); }
    void SetShareContentType(int value) { ShareContentType(value); }

private:
    std::string m_Title;
    std::string m_Text;
    std::string m_Url;
    std::string m_ImagePath;
    std::string m_ImageUrl;
    std::string m_MusicUrl;
    int m_ShareContentType = 5; // AnySDKDefine::SDK_SHARE_CONTENT_TYPE_WEB
};

} // namespace Kestrel::Framework::SDK
