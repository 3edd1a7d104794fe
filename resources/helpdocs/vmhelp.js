// "?context=C&topic=T" scrolls to the section of topic T; "&single=true" shows that section
// alone, without the list of topics.
(function () {
  var params = new URLSearchParams(window.location.search);
  var topic = params.get("topic");
  var section = topic ? document.getElementById(topic) : null;
  if (!section || !section.classList.contains("topic")) {
    return;
  }
  if (params.get("single") === "true") {
    document.body.classList.add("single");
    section.classList.add("shown");
  }
  section.scrollIntoView();
})();
